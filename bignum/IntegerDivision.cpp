// Division of big integers: truncated quotient and remainder, the floor and
// Euclidean variants, and the single-word fast paths.
//
// Divisors of one limb are handled by one pass over the dividend's limbs.
// Longer divisors go through the long division on decimal limbs (LongDivide):
// each quotient limb is estimated from the leading limbs of the running
// remainder and of the divisor, and its multiple of the divisor is
// subtracted with deferred carries. A remainder that ends outside its range
// means a broken invariant and raises EInternalError instead of returning a
// wrong value.
#include <algorithm>
#include <cstdint>

#include "BigIntegers.h"
#include "Errors.h"
#include "IntegerDetail.h"
#include "IntegerDivisionDetail.h"
#include "Simd.h"

namespace bignum {
namespace {

// The inner routines are written once for any limb base; the base the library
// runs with (10^6) gets its own instantiation so that the divisions by the base
// compile to multiplications.
struct RuntimeBase {
    int64_t b;
    int64_t value() const { return b; }
};

template <int64_t B>
struct FixedBase {
    static constexpr int64_t value() { return B; }
};


// x := y div k for one word 0 < k < b; x gets size(y) limbs. Returns y mod k.
template <class BaseT>
int64_t Quotient(TDigits& x, const TDigits& y, int64_t k, BaseT base) {
    const int64_t b = base.value();
    x.assign(y.size(), 0);
    int64_t carry = 0;
    for (size_t i = y.size(); i-- > 0;) {
        const int64_t t = carry * b + y[i];
        x[i] = t / k;
        carry = t - k * x[i];
    }
    return carry;
}

// floor(v / b), also for negative v.
template <class BaseT>
int64_t FloorDiv(int64_t v, BaseT base) {
    const int64_t b = base.value();
    const int64_t q = v / b;
    return q + ((v - q * b) >> 63);  // one less when the truncated remainder is negative
}

// Brings the limbs w[from .. to-1] into 0 .. b-1 and adds their carry into
// w[to], which takes whatever is left, a negative value included. The value
// of the array does not change.
template <class BaseT>
void Settle(TDigits& w, size_t from, size_t to, BaseT base) {
    const int64_t b = base.value();
    int64_t carry = 0;
    for (size_t i = from; i < to; ++i) {
        const int64_t v = w[i] + carry;
        carry = FloorDiv(v, base);
        w[i] = v - carry * b;
    }
    w[to] += carry;
}

// The limbs the next estimate reads, w[0 .. count-1] with count <= 3, get one
// carry each into the limb above, w[count] included. The carries are all
// taken from the limbs as they were, so they do not wait for each other: a
// serial settle would put its whole chain on the path from one quotient limb
// to the next. The limbs end near 0 .. b-1 (off by at most the carry from
// below), the lowest exactly in range, and the value does not change.
template <class BaseT>
void SettleLead(int64_t* w, size_t count, BaseT base) {
    const int64_t b = base.value();
    int64_t carryIn = 0;
    for (size_t i = 0; i < count; ++i) {
        const int64_t carry = FloorDiv(w[i], base);  // of the limb as it was
        w[i] += carryIn - carry * b;
        carryIn = carry;
    }
    w[count] += carryIn;
}

// w[0 .. m-1] -= qt * d[0 .. m-1], limb by limb without carries: one product
// and one subtraction per limb. Limbs and |qt| stay below 2^31, so each
// product is one 32 x 32 -> 64-bit multiply, which the vector kernels do
// several at a time. The kernels work from the top limb down: the next
// estimate reads the top limbs, and can start while the rest is done.
using SubtractKernel = void (*)(int64_t* w, const int64_t* d, size_t m, int64_t qt);

void SubtractPortable(int64_t* w, const int64_t* d, size_t m, int64_t qt) {
    for (size_t i = m; i-- > 0;) w[i] -= qt * d[i];
}

// The vector kernels first do the top limbs one by one: the next estimate
// loads them one by one, and a load is only forwarded quickly from a store
// of its own width. Returns how many limbs are left below.
size_t SubtractTop(int64_t* w, const int64_t* d, size_t m, int64_t qt) {
    const size_t top = std::min<size_t>(m, 4);
    SubtractPortable(w + (m - top), d + (m - top), top, qt);
    return m - top;
}

#if defined(__x86_64__)
// SSE2 has only the unsigned multiply: subtract |qt| * d, or add it back for
// a negative qt.
void SubtractSse2(int64_t* w, const int64_t* d, size_t limbs, int64_t qt) {
    const size_t m = SubtractTop(w, d, limbs, qt);
    const __m128i f = _mm_set1_epi64x(qt < 0 ? -qt : qt);
    size_t i = m;
    for (; i >= 2; i -= 2) {
        __m128i* const wv = reinterpret_cast<__m128i*>(w + i - 2);
        const __m128i p = _mm_mul_epu32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i - 2)), f);
        _mm_storeu_si128(wv, qt < 0 ? _mm_add_epi64(_mm_loadu_si128(wv), p) : _mm_sub_epi64(_mm_loadu_si128(wv), p));
    }
    SubtractPortable(w, d, i, qt);
}

BIGNUM_TARGET_AVX2 void SubtractAvx2(int64_t* w, const int64_t* d, size_t limbs, int64_t qt) {
    const size_t m = SubtractTop(w, d, limbs, qt);
    const __m256i f = _mm256_set1_epi64x(qt);
    size_t i = m;
    for (; i >= 4; i -= 4) {
        __m256i* const wv = reinterpret_cast<__m256i*>(w + i - 4);
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i - 4));
        _mm256_storeu_si256(wv, _mm256_sub_epi64(_mm256_loadu_si256(wv), _mm256_mul_epi32(dv, f)));
    }
    SubtractPortable(w, d, i, qt);
}

BIGNUM_TARGET_AVX512 void SubtractAvx512(int64_t* w, const int64_t* d, size_t limbs, int64_t qt) {
    const size_t m = SubtractTop(w, d, limbs, qt);
    const __m512i f = _mm512_set1_epi64(qt);
    size_t i = m;
    for (; i >= 8; i -= 8) {
        int64_t* const wv = w + i - 8;
        _mm512_storeu_si512(wv, _mm512_sub_epi64(_mm512_loadu_si512(wv), _mm512_mul_epi32(_mm512_loadu_si512(d + i - 8), f)));
    }
    SubtractPortable(w, d, i, qt);
}
#endif

// Divisors below this many limbs always use the scalar kernel.
constexpr size_t kShortDivisor = 24;

SubtractKernel KernelOf(detail::ProductKernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
        case detail::ProductKernel::Avx512: return SubtractAvx512;
        case detail::ProductKernel::Avx2: return SubtractAvx2;
        case detail::ProductKernel::Sse2: return SubtractSse2;
#endif
        default: return SubtractPortable;
    }
}

// The kernel in use: the one the products chose for this processor, unless a
// test asked for another.
SubtractKernel& SubtractMultiple() {
    static SubtractKernel kernel = KernelOf(detail::BestProductKernel());
    return kernel;
}

// Whether the settled remainder r[0 .. m] is below d[0 .. m-1].
bool Below(const TDigits& r, const TDigits& d, size_t m) {
    if (r[m] != 0) return r[m] < 0;
    size_t i = m;
    while (i-- > 0)
        if (r[i] != d[i]) return r[i] < d[i];
    return false;
}

// Long division of x (n limbs) by y (m limbs), 2 <= m <= n, neither with a
// zero top limb: q := x div y with n - m + 1 limbs (the top one may be 0),
// r := x mod y, both with limbs in 0 .. b-1. r takes over x's limbs.
//
// Quotient limbs are found from the top. Each is estimated from the leading
// limbs of the running remainder R and of the divisor in floating point, and
// qt * y is subtracted limb by limb without carries, as the products defer
// theirs. Carries are settled only in the top limbs the next estimate reads,
// and in the whole window every 'period' limbs, long before the unsettled
// limbs could move an estimate by a quarter of a unit or leave 64 bits.
//
// The estimate is then within one of the true limb floor(R / (y b^k)), so a
// limb may come out one too large or too small: R turns slightly negative or
// stays above y b^k, and the next limb makes up for it, in the range -b-1 ..
// 2b. Before the step at position k, -y b^(k+1) < R < 2 y b^(k+1). At the end
// one correction brings R into 0 .. y-1 and the quotient's carries are
// settled. Every step keeps x = q y + R exactly, so a final R in 0 .. y-1
// proves the result; anything else means a broken invariant.
//
// The estimate reads the divisor's top 'Lead' limbs (all of it when it has
// two) and the remainder's top Lead + 1 limbs; 'Lead' is a template argument
// so that the loops over them unroll.
template <size_t Lead, class BaseT>
void LongDivideWith(TDigits& x, const TDigits& y, TDigits& q, TDigits& r, BaseT base) {
    const int64_t b = base.value();
    const size_t n = x.size();
    const size_t m = y.size();
    if (y[m - 1] <= 0 || y[m - 1] >= b) throw EInternalError("Division Overflow");
    r.swap(x);  // x's limbs become the running remainder, without a copy
    r.push_back(0);
    q.assign(n - m + 1, 0);

    double divisorTop = 0;
    for (size_t j = 0; j < Lead; ++j) divisorTop = divisorTop * static_cast<double>(b) + static_cast<double>(y[m - 1 - j]);
    // The estimate is the sum of the remainder's limbs T-Lead .. T, each with
    // its weight b^i / divisorTop; the offset makes it positive, so that
    // truncation rounds it down.
    double scale[4] = {0, 0, 0, 0};
    for (size_t i = 0; i <= Lead; ++i) scale[i] = (i == 0 ? 1.0 : scale[i - 1] * static_cast<double>(b));
    for (size_t i = 0; i <= Lead; ++i) scale[i] /= divisorTop;
    const int64_t offset = 4 * b + 8;

    // Short divisors take the scalar kernel: the window moves down one limb
    // per quotient limb, so a vector load there straddles two of the previous
    // step's vector stores and waits for them to reach the cache, which costs
    // more than the few limbs gain (the vector kernels win from about 30 limbs).
    const SubtractKernel subtract = m < kShortDivisor ? SubtractPortable : SubtractMultiple();
    const size_t period = static_cast<size_t>(std::clamp<int64_t>(b / 8, 1, 4096));
    size_t unsettled = 0;
    for (size_t k = n - m + 1; k-- > 0;) {
        const size_t T = k + m;  // the window's top limb
        int64_t* const lowest = r.data() + (T - Lead);  // the lowest limb the estimate reads
        // The limb above the window is all but spent: it goes into the top
        // one, in exact integers, as it may cancel most of the top limb.
        const int64_t top = T + 1 < r.size() ? r[T] + r[T + 1] * b : r[T];
        // The estimate reads the limbs as they are: carries do not change
        // their value, so settling them can run beside the estimate instead
        // of before it, off the path from one quotient limb to the next.
        // The floating-point sum errs by less than 1/500 of a unit, as no
        // term exceeds 2b^2 units (below 2^41 with the base 10^6). It is
        // summed as a tree, the upper and lower terms side by side.
        // The unsettled limbs below the ones read have taken at most
        // 'period' subtractions of below 2b^2 each since the last full
        // settle, so together they are worth less than 2 period b / (b - 1)
        // units of the lowest limb read: at most a quarter of a unit of the
        // estimate, which divides by at least b^2.
        double lower = static_cast<double>(offset);
        for (size_t i = 0; i + 1 < Lead; ++i) lower += static_cast<double>(lowest[i]) * scale[i];
        const double upper = static_cast<double>(top) * scale[Lead] + static_cast<double>(lowest[Lead - 1]) * scale[Lead - 1];
        const double estimate = upper + lower;
        // The read limbs then get one carry each (a full settle would be one
        // long chain), which keeps them within 2^44 of 0 .. b-1 and the top
        // one within 4b + 1; the next estimate reads them again, and the
        // periodic full settle covers them.
        if (T + 1 < r.size()) {
            r[T] = top;
            r[T + 1] = 0;
        }
        SettleLead(lowest, Lead, base);
        if (r[T] > 4 * b + 1 || r[T] < -4 * b - 1) throw EInternalError("Difference Overflow");
        // The guard refuses an estimate whose offset sum was not positive,
        // before it is converted.
        if (!(estimate > 0 && estimate < static_cast<double>(2 * offset))) throw EInternalError("Difference Overflow");
        const int64_t qt = static_cast<int64_t>(estimate) - offset;
        // Every step keeps the remainder's value exact, so a final remainder
        // in 0 .. y-1 proves the quotient; that needs qt * y[i] to be exact in
        // the kernels' 32-bit multiplies, which the invariant's range gives.
        if (qt < -b - 1 || qt > 2 * b) throw EInternalError("Difference Overflow");
        q[k] = qt;
        subtract(r.data() + k, y.data(), m, qt);
        if (++unsettled == period) {
            Settle(r, k, T, base);
            unsettled = 0;
        }
    }

    Settle(r, 0, m, base);
    if (r[m] < 0) {
        for (size_t i = 0; i < m; ++i) r[i] += y[i];
        Settle(r, 0, m, base);
        q[0] -= 1;
    } else if (!Below(r, y, m)) {
        for (size_t i = 0; i < m; ++i) r[i] -= y[i];
        Settle(r, 0, m, base);
        q[0] += 1;
    }
    if (r[m] != 0 || !Below(r, y, m)) throw EInternalError("Difference Overflow");
    // Most quotients need no settling: only limbs that were made up for by
    // their neighbours lie outside 0 .. b-1.
    const size_t last = q.size() - 1;
    if (std::any_of(q.begin(), q.end(), [&](int64_t limb) { return limb < 0 || limb >= b; })) Settle(q, 0, last, base);
    if (q[last] < 0 || q[last] >= b) throw EInternalError("Difference Overflow");
}

template <class BaseT>
void LongDivide(TDigits& x, const TDigits& y, TDigits& q, TDigits& r, BaseT base) {
    if (y.size() >= 3) {
        LongDivideWith<3>(x, y, q, r, base);
    } else {
        LongDivideWith<2>(x, y, q, r, base);
    }
}

// q := x div y and r := x mod y for magnitudes 0 < y <= x given as limb arrays;
// x's limbs may be taken over (x is left with any limbs).
template <class BaseT>
void Division(TDigits& x, const TDigits& y, TDigits& q, TDigits& r, BaseT base) {
    if (y.size() == 1) {
        const int64_t y1 = y[0];
        if (y1 <= 0 || y1 >= base.value()) throw EInternalError("Division Overflow");
        // One pass gives both: the quotient's limbs and the last carry.
        const int64_t rem = Quotient(q, x, y1, base);
        r.assign(x.size(), 0);
        r[0] = rem;
        return;
    }
    LongDivide(x, y, q, r, base);
}

using detail::Magnitude;
using detail::SignOf;

// Whether a machine-integer divisor fits one limb, for the single-word paths.
bool OneLimbDivisor(int64_t d, int64_t base) { return Magnitude(d) < static_cast<uint64_t>(base); }

}  // namespace

namespace detail {

// The kernels nest: a processor that runs one runs every narrower one.
bool UseDivisionKernel(ProductKernel kernel) {
    if (static_cast<int>(kernel) > static_cast<int>(BestProductKernel())) return false;
    SubtractMultiple() = KernelOf(kernel);
    return true;
}

}  // namespace detail

void TInteger::DivideRem(const TInteger& I2, TInteger& remain) {
    if (!InPoolBase(I2, remain)) {
        // The remainder is written last, also when it is the receiver.
        ScopedScratchPad x(*this), y(I2), r;
        x->DivideRem(*y, *r);
        Assign(*x);
        remain.Assign(*r);
        return;
    }
    if (&remain == this || &remain == &I2) {
        // The remainder object doubles as an operand: work into a temporary
        // and write the remainder last.
        ScopedScratchPad rem;
        DivideRem(I2, *rem);
        remain.Assign(*rem);
        return;
    }
    if (&I2 == this) {
        // The quotient's limbs would overwrite the divisor's: divide by a copy.
        ScopedScratchPad divisor(I2);
        DivideRem(*divisor, remain);
        return;
    }
    // From here the divisor is read in place: only its limbs, never its sign.
    const int32_t quotientSign = Sign == I2.Sign ? 1 : -1;
    const int32_t remainderSign = Sign;
    if (Sign != 0) Sign = 1;

    // An emptied limb array is worth 0 too, whatever its sign says.
    if (I2.IsZero() || I2.fDigits.empty()) {
        remain.AssignZero();
        Sign = remainderSign;
        return;
    }
    if (AbsCompare(I2) < 0) {
        remain.Assign(*this);
        remain.Sign = remainderSign;
        AssignZero();
        return;
    }

    // The dividend's limbs move to a pool object (the quotient goes into
    // this object's), and the division may take them over for the remainder.
    ScopedScratchPad dividend;
    dividend->fDigits.swap(fDigits);
    const int64_t b = BaseVal();
    remain.AssignZero();
    if (b == kMaxBaseVal) {
        Division(dividend->fDigits, I2.fDigits, fDigits, remain.fDigits, FixedBase<kMaxBaseVal>{});
    } else {
        Division(dividend->fDigits, I2.fDigits, fDigits, remain.fDigits, RuntimeBase{b});
    }
    remain.Sign = remainderSign;
    Sign = quotientSign;
    remain.Trim();
    Trim();
}

void TInteger::DivideRemTrunc(const TInteger& I2, TInteger& remain) { DivideRem(I2, remain); }

namespace {

// Runs a truncated division and then an adjustment of quotient and remainder
// that reads the divisor. When the remainder object is also an operand, the
// work is done on temporaries and the remainder is written last.
template <class Adjust>
void DivideRemAdjusted(TInteger& self, const TInteger& I2, TInteger& remain, Adjust adjust) {
    if (&remain == &self || &remain == &I2 || &I2 == &self) {
        ScopedScratchPad divisor(I2);
        ScopedScratchPad rem;
        self.DivideRem(*divisor, *rem);
        adjust(self, *divisor, *rem);
        remain.Assign(*rem);
        return;
    }
    self.DivideRem(I2, remain);
    adjust(self, I2, remain);
}

}  // namespace

void TInteger::DivideRemFloor(const TInteger& I2, TInteger& remain) {
    DivideRemAdjusted(*this, I2, remain, [](TInteger& q, const TInteger& y, TInteger& r) {
        if (!r.IsZero() && r.GetSign() != y.GetSign()) {
            q.Subtract(int64_t{1});
            r.Add(y);
        }
    });
}

void TInteger::DivideRemEuclidean(const TInteger& I2, TInteger& remain) {
    DivideRemAdjusted(*this, I2, remain, [](TInteger& q, const TInteger& y, TInteger& r) {
        if (!r.IsNegative()) return;
        if (y.IsNegative()) {
            q.Add(int64_t{1});
            r.Subtract(y);
        } else {
            q.Subtract(int64_t{1});
            r.Add(y);
        }
    });
}

void TInteger::Divide(const TInteger& I2) {
    if (DoneInPoolBase(&TInteger::Divide, I2)) return;
    ScopedScratchPad rem;
    if (I2.fDigits.size() == 1) {
        int64_t r = 0;
        divmodsmall(I2.Sign * I2.fDigits[0], r);
    } else {
        DivideRem(I2, *rem);
    }
}

void TInteger::Divide(int64_t I2) {
    if (I2 == 0) return;
    if (OneLimbDivisor(I2, Base)) {
        int64_t r = 0;
        divmodsmall(I2, r);
        return;
    }
    ScopedScratchPad divisor(I2);
    Divide(*divisor);
}

void TInteger::Modulo(const TInteger& I2) {
    if (DoneInPoolBase(&TInteger::Modulo, I2)) return;
    if (I2.fDigits.size() == 1) {
        int64_t r = 0;
        divmodsmall(I2.Sign * I2.fDigits[0], r);
        assignsmall(r);
        return;
    }
    ScopedScratchPad rem;
    DivideRem(I2, *rem);
    Assign(*rem);
}

void TInteger::Modulo(int64_t N) {
    ScopedScratchPad divisor(N);
    Modulo(*divisor);
}

void TInteger::divmodsmall(int64_t d, int64_t& rem) {
    if (d == 0 || d == 1) {
        rem = 0;
        return;
    }
    if (d == 2) {
        rem = LowLimb() & 1;
        if (Sign < 0) rem = -rem;
        divide2();
        return;
    }
    if (!OneLimbDivisor(d, Base)) {
        // Also -2^63, whose magnitude only a TInteger holds.
        ScopedScratchPad divisor(d);
        ScopedScratchPad remainder(rem);
        DivideRem(*divisor, *remainder);
        remainder->ConvertToInt64(rem);  // |remainder| < |d|, so it always fits
        return;
    }
    // One pass from the top limb down: each limb's remainder moves into the
    // limb below, where it stays below d * Base.
    LowLimb();  // refuses an emptied limb array before any change
    const int64_t magnitude = static_cast<int64_t>(Magnitude(d));
    const int32_t dsign = SignOf(d);
    for (size_t i = fDigits.size() - 1; i > 0; --i) {
        const int64_t N = fDigits[i] / magnitude;
        const int64_t nn = fDigits[i] - N * magnitude;
        fDigits[i] = N;
        if (nn > 0) fDigits[i - 1] += nn * Base;
    }
    const int64_t N = fDigits[0] / magnitude;
    rem = fDigits[0] - N * magnitude;
    fDigits[0] = N;
    if (Sign < 0) rem = -rem;
    Sign *= dsign;
    Trim();
}

void TInteger::divide2() {
    LowLimb();  // refuses an emptied limb array before any change
    for (size_t i = fDigits.size() - 1; i > 0; --i) {
        if ((fDigits[i] & 1) != 0) fDigits[i - 1] += Base;
        fDigits[i] /= 2;
    }
    fDigits[0] /= 2;
    Trim();
}

}  // namespace bignum
