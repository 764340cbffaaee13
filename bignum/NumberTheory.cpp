// Number theory on big integers: modular power and inverse, greatest common
// divisor, integer roots, a primality test, the next prime, and random numbers
// and random primes. Every temporary comes from the pool through scope guards.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "BigIntegers.h"
#include "Hooks.h"

namespace bignum {
namespace {

// Whether r^k > v, for r >= 0, k >= 1 and v >= 0, without leaving 64 bits.
bool PowerExceeds(int64_t r, int64_t k, int64_t v) {
    int64_t p = 1;
    for (int64_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(p, r, &p)) return true;  // r^(i+1) > 2^63 - 1 >= v
        if (p > v) return true;
    }
    return false;
}

// The largest r with r^k <= v, for v >= 1 and k >= 2: a floating-point estimate
// corrected in exact integer arithmetic until it is the exact root.
int64_t SmallRoot(int64_t v, int64_t k) {
    if (k >= 63) return 1;  // v < 2^63 <= 2^k
    // For k >= 2 the root lies below 2^31.5, so the clamp only guards the cast.
    const long double estimate = std::floor(std::pow(static_cast<long double>(v), 1.0L / static_cast<long double>(k)));
    int64_t r = static_cast<int64_t>(std::clamp(estimate, 0.0L, 3037000499.0L));
    while (r > 0 && PowerExceeds(r, k, v)) --r;
    while (!PowerExceeds(r + 1, k, v)) ++r;
    return r;
}

// Trial division of a machine integer 120 < x < 10^6 by 11, 13, 17, 19, 23,
// 25, ... (the numbers prime to 6) up to its square root.
bool IsSmallPrime(int64_t x) {
    int64_t step = 2;
    for (int64_t w = 11; w * w <= x; w += step, step = 6 - step)
        if (x % w == 0) return false;
    return true;
}

// The base bound of the random prime search: the integer value of the first
// seven characters of the seed text (an optional sign and decimal digits), or
// 7777777 when they are not a whole number.
int64_t SeedBound(const std::string& seed) {
    const std::string s = seed.substr(0, 7);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return 7777777;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 7777777;
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

// Decimal text of a 9 followed by count random digits 0 .. 8.
std::string NineAndRandomDigits(int64_t count) {
    std::string text = "9";
    for (int64_t i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + bignum::Random(9)));
    return text;
}

}  // namespace

void TInteger::ModPow(const TInteger& I2, const TInteger& m) {
    if (!InPoolBase(I2, m)) {
        ScopedScratchPad x(*this), e(I2), modulus(m);
        x->ModPow(*e, *modulus);
        Assign(*x);
        return;
    }
    if (I2.IsNegative()) return;
    if (I2.IsZero()) {
        AssignOne();
        return;
    }
    if (m.IsZero()) return;
    // Right-to-left square and multiply; every reduction is the truncated
    // remainder, so a negative base with an odd exponent ends negative.
    ScopedScratchPad ans(int64_t{1});
    ScopedScratchPad e(I2);
    // The copy is in normal form: an operand whose limbs were emptied is a
    // zero exponent here, which would never halve down to 1.
    if (e->IsZero()) {
        AssignOne();
        return;
    }
    if (e->Compare(int64_t{1}) == 0) {
        Modulo(m);
        ans->Assign(*this);
    } else {
        do {
            if (e->IsOdd()) {
                ans->Mult(*this);
                ans->Modulo(m);
            }
            e->divide2();
            Square();
            Modulo(m);
        } while (e->Compare(int64_t{1}) != 0);
        ans->Mult(*this);
        ans->Modulo(m);
    }
    Assign(*ans);
}

void TInteger::InvMod(const TInteger& I2) {
    if (DoneInPoolBase(&TInteger::InvMod, I2)) return;
    if (IsZero() || I2.IsZero()) {
        AssignZero();
        return;
    }
    ScopedScratchPad r(int64_t{1}), q, fn(int64_t{1}), fv, h, N(*this), m(I2);
    m->AbsoluteValue();
    const int32_t s1 = Sign;
    N->AbsoluteValue();
    N->Modulo(*m);
    // Extended Euclid: the pair (fn, fv) follows the cofactor of the value
    // while (m, N) runs through the remainders.
    do {
        q->Assign(*m);
        q->DivideRem(*N, *r);
        if (!r->IsZero()) {
            m->Assign(*N);
            N->Assign(*r);
        }
        h->Assign(*fn);
        fn->Mult(*q);
        fv->Subtract(*fn);
        fn->Assign(*fv);
        fv->Assign(*h);
    } while (!r->IsZero());
    if (N->Compare(int64_t{1}) != 0) {
        AssignZero();
        return;
    }
    // h is the inverse of |Self|; bring it to Self's sign and below |I2|.
    if (s1 < 0) h->ChangeSign();
    if (h->IsNegative() && s1 > 0) {
        if (I2.IsPositive()) h->Add(I2); else h->Subtract(I2);
    } else if (h->IsPositive() && s1 < 0) {
        if (I2.IsPositive()) h->Subtract(I2); else h->Add(I2);
    }
    Assign(*h);
}

void TInteger::Gcd(const TInteger& I2) {
    if (DoneInPoolBase(&TInteger::Gcd, I2)) return;
    ScopedScratchPad A(*this), B(I2);
    TInteger* a = &*A;
    TInteger* b = &*B;
    if (a->AbsCompare(*b) <= 0) std::swap(a, b);
    // gcd(x, 0) is |x|, and gcd(0, 0) is 0.
    if (b->IsZero()) {
        Assign(*a);
        AbsoluteValue();
        return;
    }
    do {
        a->Modulo(*b);
        if (!a->IsZero()) std::swap(a, b);
    } while (!a->IsZero());
    Assign(*b);
    AbsoluteValue();
}

void TInteger::Gcd(int64_t I2) {
    ScopedScratchPad other(I2);
    Gcd(*other);
}

void TInteger::NRoot(int64_t Root) {
    if (Root < 2 || Sign != 1) {
        AssignZero();
        return;
    }
    int64_t small = 0;
    if (ConvertToInt64(small)) {
        Assign(SmallRoot(small, Root));
        return;
    }
    // The value has D decimal digits, so it lies below 10^D < 2^(4D): for a
    // root of 4D or more the answer is 1, without any power of that size.
    const int64_t D = DigitCount();
    if (Root / 4 >= D) {
        AssignOne();
        return;
    }
    // Start from a floating-point estimate taken from the leading limbs and
    // nudged upwards.
    const size_t len = fDigits.size();
    const size_t lead = std::min<size_t>(3, len);
    long double leading = 0;
    for (size_t i = 0; i < lead; ++i) leading = leading * Base + static_cast<long double>(fDigits[len - 1 - i]);
    const long double log10Root =
        (std::log10(leading) + static_cast<long double>(len - lead) * GetBasePower()) / static_cast<long double>(Root);
    ScopedScratchPad g;
    if (log10Root < 17) {
        g->Assign(static_cast<int64_t>(std::ceil(std::pow(10.0L, log10Root) * (1 + 1e-12L))) + 1);
    } else {
        const int64_t shift = static_cast<int64_t>(std::floor(log10Root)) - 17;
        const long double mantissa = std::pow(10.0L, log10Root - static_cast<long double>(shift));
        const int64_t head = static_cast<int64_t>(std::ceil(mantissa * (1 + 1e-12L))) + 1;
        g->Assign(std::to_string(head) + std::string(static_cast<size_t>(shift), '0'));
    }
    // Integer Newton iteration g' = ((k-1) g + x div g^(k-1)) div k. From any
    // g > 0 one step lands at or above the root; above the root every step
    // strictly decreases, so the first step that does not decrease shows
    // that g is the exact root.
    ScopedScratchPad next, power, share;
    const auto step = [&](const TInteger& from, TInteger& to) {
        power->Assign(from);
        power->Pow(Root - 1);
        share->Assign(*this);
        share->Divide(*power);
        to.Assign(from);
        to.Mult(Root - 1);
        to.Add(*share);
        to.Divide(Root);
    };
    step(*g, *next);
    g->Assign(*next);
    for (;;) {
        step(*g, *next);
        if (next->Compare(*g) >= 0) break;
        g->Assign(*next);
    }
    Assign(*g);
}

void TInteger::Sqroot() { NRoot(2); }

bool TInteger::IsProbablyPrime() const {
    if (Compare(int64_t{2}) < 0) return false;
    const int64_t lastDigit = fDigits[0] % 10;
    int64_t small = 0;
    const bool fits = ConvertToInt64(small);
    if (fits && small < 10) return lastDigit == 2 || lastDigit == 3 || lastDigit == 5 || lastDigit == 7;
    if (lastDigit != 1 && lastDigit != 3 && lastDigit != 7 && lastDigit != 9) return false;

    ScopedScratchPad work(*this);
    int64_t rem = 0;
    work->divmodsmall(3, rem);
    if (rem == 0) return false;
    work->Assign(*this);
    work->divmodsmall(7, rem);
    if (rem == 0) return false;
    if (fits && small <= 120) return true;
    if (fits && small < 1000000) return IsSmallPrime(small);

    // From 10^6 on: the small divisors prime to 6 below the limit, then up to
    // ten Miller-Rabin rounds with random bases 2 .. 10^6 - 2.
    const int64_t limit = Base == 10 ? 32 : std::min<int64_t>(Base, 200);
    int64_t step = 2;
    for (int64_t w = 11; w < limit; w += step, step = 6 - step) {
        work->Assign(*this);
        work->divmodsmall(w, rem);
        if (rem == 0) return false;
    }
    ScopedScratchPad nMinus1(*this);
    nMinus1->Subtract(int64_t{1});
    ScopedScratchPad e(*nMinus1);
    int64_t t = 0;
    while (!e->IsOdd()) {
        e->divide2();
        ++t;
    }
    ScopedScratchPad bound(int64_t{999999});
    ScopedScratchPad base;
    // True when the base shows no sign that the value is composite. All t
    // squarings are made even after a witness has turned up.
    const auto witness = [&](const TInteger& a) {
        ScopedScratchPad it(a);
        ScopedScratchPad h;
        it->ModPow(*e, *this);
        bool result = true;
        for (int64_t i = 0; i < t; ++i) {
            h->Assign(*it);
            h->Square();
            h->Modulo(*this);
            if (h->Compare(int64_t{1}) == 0 && it->Compare(int64_t{1}) != 0 && it->Compare(*nMinus1) != 0)
                result = false;
            it->Assign(*h);
        }
        if (it->Compare(int64_t{1}) != 0) result = false;
        return result;
    };
    for (int round = 0; round < 10; ++round) {
        do {
            base->Random(*bound);
        } while (base->Compare(int64_t{2}) < 0);
        if (!witness(*base)) return false;
    }
    return true;
}

void TInteger::Getnextprime() {
    if (!IsOdd()) Subtract(int64_t{1});
    do {
        Add(int64_t{2});
    } while (!IsProbablyPrime());
}

void TInteger::RandomOfSize(int32_t size) {
    int64_t first = 0;
    while (first == 0) first = bignum::Random(10);
    std::string text(1, static_cast<char>('0' + first));
    for (int32_t position = 2; position <= size; ++position)
        text.push_back(static_cast<char>('0' + bignum::Random(10)));
    Assign(text);
}

void TInteger::Random(const TInteger& maxint) {
    if (DoneInPoolBase(&TInteger::Random, maxint)) return;
    if (maxint.Compare(int64_t{1}) < 0) {
        AssignZero();
        return;
    }
    ScopedScratchPad bound(maxint);
    const TDigits& limit = bound->fDigits;
    const size_t L = limit.size();
    const int64_t top = limit[L - 1];
    fDigits.assign(L, 0);
    Sign = 1;
    // The top limb is drawn within 0 .. top, the others over the whole base;
    // a draw is rejected only when its top limb ties with the bound's and the
    // rest is not below the bound's rest. Every accepted value has the same
    // chance, and at most half the draws are rejected.
    for (;;) {
        for (size_t i = 0; i + 1 < L; ++i) fDigits[i] = bignum::Random(Base);
        fDigits[L - 1] = bignum::Random(top + 1);
        if (fDigits[L - 1] < top) break;
        size_t i = L - 1;
        while (i > 0 && fDigits[i - 1] == limit[i - 1]) --i;
        if (i > 0 && fDigits[i - 1] < limit[i - 1]) break;
    }
    Trim();
}

bool TInteger::AssignRandomPrime(int32_t BitLength, const std::string& seed, bool mustMatchBitLength) {
    ScopedScratchPad rp, rq, rz;
    AssignZero();
    // Seeded from the system's entropy, so two calls close together differ.
    RandomizeFromEntropy();

    // With an exact length the candidates are odd values drawn uniformly from
    // [2^(BitLength-1), 2^BitLength), so every one has exactly BitLength bits.
    // Otherwise a random base below the seed bound is raised to a random
    // exponent modulo a random modulus, and made odd.
    const int64_t bound = SeedBound(seed);
    if (mustMatchBitLength) {
        if (BitLength < 1) return false;
        rz->Assign(int64_t{2});
        rz->Pow(BitLength - 1);  // the lower end, and the width of the range
    } else {
        rq->Assign(NineAndRandomDigits(int64_t{BitLength} / 8 + 1));
    }
    for (int32_t attempts = 20000; attempts > 0; --attempts) {
        if (mustMatchBitLength) {
            rp->Random(*rz);
            rp->Add(*rz);
            if (!rp->IsOdd()) rp->Add(int64_t{1});
        } else {
            rz->Assign(NineAndRandomDigits(std::max<int64_t>(0, int64_t{BitLength} / 4 + 1)));
            rp->Assign(bignum::Random(bound));
            rp->ModPow(*rq, *rz);
            if (!rp->IsOdd()) rp->Subtract(int64_t{1});
        }
        if (rp->IsProbablyPrime()) {
            Assign(*rp);
            return true;
        }
    }
    return false;
}

}  // namespace bignum
