// TInteger products: the general schoolbook product, the single-word product,
// squaring, integer powers and the factorial.
//
// Products use a deferred carry: a product limb keeps accumulating partial
// products unnormalised while its running sum stays below 2^48, and is only
// divided by the base once it gets there. With limbs below 10^6 a limb product
// is below 2^40, so every intermediate value stays below 2^49.
#include <cstddef>
#include <cstdint>

#include "BigIntegers.h"
#include "Checked.h"
#include "Hooks.h"

namespace bignum {
namespace {

constexpr int kDeferredBits = 48;
constexpr int64_t kMaxDirectFactor = 2147483647;

uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }
int32_t SignOf(int64_t v) { return (v > 0) - (v < 0); }

// One step of a product row: p := b * a + p + carry, kept whole while below
// 2^48, otherwise split into a limb and a carry.
inline void RowStep(int64_t& p, int64_t b, int64_t a, int64_t& carry, int64_t base) {
    const int64_t prod = b * a + p + carry;
    if ((prod >> kDeferredBits) == 0) {
        p = prod;
        carry = 0;
    } else {
        carry = prod / base;
        p = prod - carry * base;
    }
}

// p[0 .. n-1] accumulate b[0 .. n-1] * a row by row, returning the row's final
// carry. Every step is exactly RowStep; the loop only takes a shortcut through
// blocks in which the carry is 0 on entry and no sum reaches 2^48, because
// there RowStep stores each sum whole and leaves the carry at 0. Those blocks
// multiply 32-bit halves, so the caller guarantees that b and a fit 31 bits.
//
// Compiled for several instruction sets, chosen at run time, so that the
// block loop uses the widest vectors the processor has.
constexpr std::size_t kBlock = 8;

__attribute__((target_clones("avx512f", "avx2", "default")))
int64_t ProductRow(int64_t* __restrict p, const int64_t* __restrict b, std::size_t n, int64_t a, int64_t base) {
    const uint64_t a32 = static_cast<uint32_t>(a);
    int64_t carry = 0;
    std::size_t j = 0;
    while (j < n) {
        if (carry == 0 && j + kBlock <= n) {
            uint64_t sums[kBlock];
            uint64_t high = 0;
            for (std::size_t k = 0; k < kBlock; ++k) {
                sums[k] = static_cast<uint32_t>(b[j + k]) * a32 + static_cast<uint64_t>(p[j + k]);
                high |= sums[k];
            }
            if ((high >> kDeferredBits) == 0) {
                for (std::size_t k = 0; k < kBlock; ++k) p[j + k] = static_cast<int64_t>(sums[k]);
                j += kBlock;
                continue;
            }
        }
        const std::size_t end = j + kBlock <= n ? j + kBlock : n;
        for (; j < end; ++j) RowStep(p[j], b[j], a, carry, base);
    }
    return carry;
}

// The same row without the shortcut, for limbs that do not fit 31 bits (only
// objects outside normal form can have them).
int64_t ProductRowWide(int64_t* p, const int64_t* b, std::size_t n, int64_t a, int64_t base) {
    int64_t carry = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const int64_t prod = checked::add(checked::add(checked::mul(b[j], a), p[j]), carry);
        if ((prod >> kDeferredBits) == 0) {
            p[j] = prod;
            carry = 0;
        } else {
            carry = prod / base;
            p[j] = prod - carry * base;
        }
    }
    return carry;
}

// Whether every limb lies in 0 .. 2^31 - 1: then no sum of a row can leave
// 64 bits, in the block shortcut or in RowStep.
bool Fits31(const TDigits& d) {
    uint64_t all = 0;
    for (const int64_t v : d) all |= static_cast<uint64_t>(v);
    return (all >> 31) == 0;
}

// Carries every limb but the top one into range; the top limb receives the
// last carry.
void Normalise(TDigits& d, int64_t base) {
    int64_t carry = 0;
    const std::size_t top = d.size() - 1;
    for (std::size_t k = 0; k < top; ++k) {
        const int64_t n = d[k] + carry;
        carry = n / base;
        d[k] = n - carry * base;
    }
    d[top] = carry;
}

}  // namespace

void TInteger::Mult(const TInteger& I2) {
    ScopedScratchPad product;
    TInteger& P = *product;
    P.Sign = I2.Sign * Sign;
    const std::size_t na = fDigits.size();
    const std::size_t nb = I2.fDigits.size();
    P.fDigits.assign(na + nb + 1, 0);

    // The receiver and I2 are only read until the result is moved in, so I2
    // may be the receiver.
    const int64_t* a = fDigits.data();
    const int64_t* b = I2.fDigits.data();
    int64_t* p = P.fDigits.data();
    const bool narrow = Fits31(fDigits) && Fits31(I2.fDigits);
    for (std::size_t i = 0; i < na; ++i) {
        p[nb + i] = narrow ? ProductRow(p + i, b, nb, a[i], Base) : ProductRowWide(p + i, b, nb, a[i], Base);
    }
    Normalise(P.fDigits, Base);

    // The receiver takes the product's limbs and sign; the pool object gets
    // the old limbs, which its release cuts back.
    fDigits.swap(P.fDigits);
    Sign = P.Sign;
    Trim();
}

void TInteger::Mult(int64_t I2) {
    const uint64_t d = Magnitude(I2);
    if (d > static_cast<uint64_t>(kMaxDirectFactor)) {
        ScopedScratchPad factor(I2);
        Mult(*factor);
        return;
    }
    const int64_t f = static_cast<int64_t>(d);
    int64_t carry = 0;
    for (int64_t& limb : fDigits) {
        const int64_t n = checked::add(checked::mul(limb, f), carry);
        carry = n / Base;
        limb = n - carry * Base;
    }
    while (carry > 0) {
        fDigits.push_back(carry % Base);
        carry /= Base;
    }
    Trim();
    SetSign(SignOf(I2) * Sign);
}

// Each cross product is computed once, as limb j times twice limb i.
void TInteger::Square() {
    ScopedScratchPad product(1);
    TInteger& P = *product;
    const std::size_t top = fDigits.size() - 1;
    P.fDigits.assign(2 * top + 3, 0);

    const int64_t* a = fDigits.data();
    int64_t* p = P.fDigits.data();
    const bool narrow = Fits31(fDigits);
    for (std::size_t i = 0; i <= top; ++i) p[2 * i] = checked::mul(a[i], a[i]);
    for (std::size_t i = 0; i <= top; ++i) {
        const int64_t twice = checked::mul<int64_t>(2, a[i]);
        const bool fast = narrow && (twice >> 31) == 0;
        const std::size_t n = top - i;
        const int64_t carry =
            fast ? ProductRow(p + 2 * i + 1, a + i + 1, n, twice, Base) : ProductRowWide(p + 2 * i + 1, a + i + 1, n, twice, Base);
        p[top + i + 1] += carry;
    }
    Normalise(P.fDigits, Base);

    fDigits.swap(P.fDigits);
    Sign = P.Sign;
    Trim();
}

// Right-to-left square and multiply; pending events are processed once per
// squaring.
void TInteger::Pow(int64_t exponent) {
    if (exponent == 0) {
        AssignOne();
        return;
    }
    if (exponent < 0) {
        AssignZero();
        return;
    }
    int32_t s = Sign;
    if (s == -1 && exponent % 2 == 0) s = 1;
    Sign = 1;

    ScopedScratchPad result(1);
    if (exponent == 1) {
        result->Assign(*this);
    } else {
        int64_t n = exponent;
        do {
            if (n % 2 == 1) result->Mult(*this);
            n >>= 1;
            ProcessMessages();
            Square();
        } while (n != 1);
        result->Mult(*this);
    }
    Assign(*result);
    SetSign(s);
}

void TInteger::Factorial() {
    if (Compare(kMaxDirectFactor) >= 0 || IsNegative()) return;
    if (IsZero()) {
        AssignOne();
        return;
    }
    int64_t n = 0;
    ConvertToInt64(n);
    --n;
    while (n > 1) {
        Mult(n);
        --n;
        if ((n & 79) == 79) ProcessMessages();
    }
}

}  // namespace bignum
