// Division of big integers: truncated quotient and remainder, the floor and
// Euclidean variants, and the single-word fast paths.
//
// Divisors of one limb are handled by one pass over the dividend's limbs.
// Longer divisors go through the classic long division on decimal limbs: both
// operands are multiplied by a factor that lifts the divisor's top limb to at
// least b/2, then each quotient limb is estimated from the top three limbs of
// the running remainder and the top two of the divisor. After that scaling the
// estimate is the true limb or one too large, so a single correction is enough.
// A remainder that still goes negative means a broken invariant and raises
// EInternalError instead of returning a wrong value.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "BigIntegers.h"
#include "Checked.h"
#include "Errors.h"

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

constexpr int64_t kMainBase = 1000000;

// x := y * k for one word 0 <= k < b; x gets exactly size(y) + 1 limbs.
// The limb product is split into its high and low word before the carry is
// added, so the carry chain is one compare per limb.
template <class BaseT>
void product(TDigits& x, const TDigits& y, int64_t k, BaseT base) {
    const uint64_t b = static_cast<uint64_t>(base.value());
    const size_t n = y.size();
    x.assign(n + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t p = static_cast<uint64_t>(y[i]) * static_cast<uint64_t>(k);
        const uint64_t hi = p / b;
        uint64_t s = p - hi * b + carry;
        const uint64_t over = s >= b ? 1 : 0;  // branch-free: the outcome is a coin toss
        s -= b & (0 - over);
        carry = hi + over;
        x[i] = static_cast<int64_t>(s);
    }
    x[n] = static_cast<int64_t>(carry);
}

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

// x := y mod k for one word 0 < k < b; x gets size(y) limbs, the remainder in
// the lowest and zeros above it.
template <class BaseT>
void Remainder(TDigits& x, const TDigits& y, int64_t k, BaseT base) {
    const int64_t b = base.value();
    int64_t carry = 0;
    for (size_t i = y.size(); i-- > 0;) carry = (carry * b + y[i]) % k;
    x.assign(y.size(), 0);
    x[0] = carry;
}

// Estimate of the quotient limb at position k: the top three limbs of the
// window r[k .. k+m] divided by the top two limbs of d, capped at b - 1.
// With limbs below b the three-limb number stays below b^3 <= 10^18.
template <class BaseT>
int64_t Trial(const TDigits& r, const TDigits& d, size_t k, size_t m, BaseT base) {
    const int64_t b = base.value();
    const size_t km = k + m;
    const int64_t r3 = (r[km] * b + r[km - 1]) * b + r[km - 2];
    const int64_t d2 = d[m - 1] * b + d[m - 2];
    return std::min(r3 / d2, b - 1);
}

// r[k .. k+m] := r[k .. k+m] - qt * d[0 .. m] in one pass. Returns what is
// still owed above the window: 0 when the window was at least qt * d, else 1
// and the window holds its difference plus b^(m+1).
//
// Two short carry chains run side by side instead of one long one: the limbs
// of qt * d itself (each limb product split into high and low word, the high
// word carried into the next limb), and the borrow of the subtraction from
// the window, 0 or 1. Neither needs a branch. This keeps the division near
// the cost of a product.
template <class BaseT>
int64_t SubtractMultiple(TDigits& r, const TDigits& d, int64_t qt, size_t k, size_t m, BaseT base) {
    const int64_t b = base.value();
    int64_t* w = r.data() + k;
    int64_t carry = 0;   // into the next limb of qt * d, below b
    int64_t borrow = 0;  // from the next limb of the window, 0 or 1
    for (size_t i = 0; i <= m; ++i) {
        const uint64_t p = static_cast<uint64_t>(d[i]) * static_cast<uint64_t>(qt);
        const int64_t hi = static_cast<int64_t>(p / static_cast<uint64_t>(b));
        const int64_t s = static_cast<int64_t>(p) - hi * b + carry;  // below 2b
        const int64_t over = s >= b ? 1 : 0;
        carry = hi + over;
        const int64_t t = w[i] - (s - over * b) - borrow;  // in [-b, b)
        borrow = t < 0 ? 1 : 0;
        w[i] = t + borrow * b;
    }
    return carry + borrow;
}

// r[k .. k+m] := r[k .. k+m] + d[0 .. m]; returns the carry out of the window.
template <class BaseT>
int64_t AddBack(TDigits& r, const TDigits& d, size_t k, size_t m, BaseT base) {
    const int64_t b = base.value();
    int64_t* w = r.data() + k;
    int64_t carry = 0;
    for (size_t i = 0; i <= m; ++i) {
        const int64_t t = w[i] + d[i] + carry;
        carry = t >= b ? 1 : 0;
        w[i] = t - (b & (0 - carry));
    }
    return carry;
}

// Long division of x (n limbs) by y (m limbs), 2 <= m <= n, neither with a
// zero top limb: q := x div y with n - m + 1 limbs (the top one may be 0),
// r := x mod y. d and rc are scratch arrays.
template <class BaseT>
void LongDivide(const TDigits& x, const TDigits& y, TDigits& q, TDigits& r, TDigits& d, TDigits& rc,
                BaseT base) {
    const int64_t b = base.value();
    const size_t n = x.size();
    const size_t m = y.size();
    // Scaling by f lifts the divisor's top limb to at least b div 2 and keeps
    // the quotient; the remainder comes out multiplied by f.
    const int64_t top = y[m - 1];
    if (top <= 0 || top >= b) throw EInternalError("Division Overflow");
    const int64_t f = b / (top + 1);
    product(r, x, f, base);
    product(d, y, f, base);  // m + 1 limbs, the top one 0
    q.assign(n - m + 1, 0);
    for (size_t k = n - m + 1; k-- > 0;) {
        int64_t qt = Trial(r, d, k, m, base);
        // Subtract qt * d from the window; if that went below zero the
        // estimate was one too large: add d back once. A window still below
        // zero would mean a wrong quotient limb.
        int64_t owed = SubtractMultiple(r, d, qt, k, m, base);
        if (owed != 0) {
            --qt;
            owed -= AddBack(r, d, k, m, base);
            if (owed != 0) throw EInternalError("Difference Overflow");
        }
        q[k] = qt;
    }
    rc = r;
    Quotient(r, rc, f, base);  // exact: r is a multiple of f
}

// q := x div y and r := x mod y for magnitudes 0 < y <= x given as limb arrays.
template <class BaseT>
void Division(const TDigits& x, const TDigits& y, TDigits& q, TDigits& r, TDigits& d, TDigits& rc,
              BaseT base) {
    if (y.size() == 1) {
        const int64_t y1 = y[0];
        if (y1 <= 0 || y1 >= base.value()) throw EInternalError("Division Overflow");
        Quotient(q, x, y1, base);
        Remainder(r, x, y1, base);
        return;
    }
    LongDivide(x, y, q, r, d, rc, base);
}

// The magnitude of a machine-integer divisor; -2^63 has none and raises the
// integer-overflow error before anything changes.
int64_t DivisorMagnitude(int64_t d) {
    if (d == std::numeric_limits<int64_t>::min()) throw EIntOverflow();
    return d < 0 ? -d : d;
}

}  // namespace

void TInteger::DivideRem(const TInteger& I2, TInteger& remain) {
    if (&remain == this || &remain == &I2) {
        // The remainder object doubles as an operand: work into a temporary
        // and write the remainder last.
        ScopedScratchPad rem;
        DivideRem(I2, *rem);
        remain.Assign(*rem);
        return;
    }
    ScopedScratchPad divisor(I2);
    const int32_t quotientSign = Sign == divisor->Sign ? 1 : -1;
    const int32_t remainderSign = Sign;
    if (Sign != 0) Sign = 1;
    if (divisor->Sign != 0) divisor->Sign = 1;

    if (divisor->IsZero()) {
        remain.AssignZero();
        Sign = remainderSign;
        return;
    }
    if (AbsCompare(*divisor) < 0) {
        remain.Assign(*this);
        remain.Sign = remainderSign;
        AssignZero();
        return;
    }

    ScopedScratchPad dividend(*this);
    ScopedScratchPad d, rc;
    const int64_t b = BaseVal();
    remain.AssignZero();
    if (b == kMainBase) {
        Division(dividend->fDigits, divisor->fDigits, fDigits, remain.fDigits, d->fDigits, rc->fDigits, FixedBase<kMainBase>{});
    } else {
        Division(dividend->fDigits, divisor->fDigits, fDigits, remain.fDigits, d->fDigits, rc->fDigits, RuntimeBase{b});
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
    if (DivisorMagnitude(I2) < Base) {
        int64_t r = 0;
        divmodsmall(I2, r);
        return;
    }
    ScopedScratchPad divisor(I2);
    Divide(*divisor);
}

void TInteger::Modulo(const TInteger& I2) {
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
    DivisorMagnitude(N);
    ScopedScratchPad divisor(N);
    Modulo(*divisor);
}

void TInteger::divmodsmall(int64_t d, int64_t& rem) {
    const int64_t magnitude = DivisorMagnitude(d);
    if (d == 0 || d == 1) {
        rem = 0;
        return;
    }
    if (d == 2) {
        rem = fDigits[0] & 1;
        if (Sign < 0) rem = -rem;
        divide2();
        return;
    }
    if (magnitude >= Base) {
        ScopedScratchPad divisor(d);
        ScopedScratchPad remainder(rem);
        DivideRem(*divisor, *remainder);
        remainder->ConvertToInt64(rem);  // |remainder| < |d|, so it always fits
        return;
    }
    // One pass from the top limb down: each limb's remainder moves into the
    // limb below, where it stays below d * Base.
    const int32_t dsign = d < 0 ? -1 : 1;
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
    for (size_t i = fDigits.size() - 1; i > 0; --i) {
        if ((fDigits[i] & 1) != 0) fDigits[i - 1] += Base;
        fDigits[i] /= 2;
    }
    fDigits[0] /= 2;
    Trim();
}

}  // namespace bignum
