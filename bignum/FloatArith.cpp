// TBigFloat arithmetic and comparison: sums, products, squares, reciprocal,
// quotients, comparison and rounding to a number of decimals.
//
// Sums are exact but pass over an operand that lies wholly below the other's
// digit window (sigdigits places below its leading digit). Products are exact
// up to a cap of about twice the precision setting plus 22 digits, beyond which
// whole low limbs are dropped. A quotient is the dividend times the divisor's
// reciprocal rounded to MaxSig + 4 digits, and is left unrounded.
//
// Mantissas made before a change of the limb base keep their base. Sums,
// products and quotients combine mantissas only through the big integers'
// operations, which give the values of one base whatever the operands' bases;
// the comparison, which reads limbs itself, first copies an operand of
// another base into the receiver's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Checked.h"
#include "Errors.h"
#include "FloatDetail.h"
#include "Hooks.h"

namespace bignum {
namespace {


// Exponent arithmetic is worked out in 64 bits and must fit back into 32.
int32_t ToExponent(int64_t v) { return checked::narrow<int32_t>(v); }


// ---- Exact products of long mantissas ------------------------------------
//
// Products of long mantissas are split Karatsuba-style: three half-size
// products instead of four, down to pieces that the big integers' own
// (schoolbook) product handles faster. The result is the same exact product;
// only the work differs. Limbs are non-negative and below `base`.

using Limb = int64_t;

// Below this many limbs on the shorter side a split does not pay.
constexpr std::size_t kSplitLimbs = 300;

// r[0 .. nr-1] += s[0 .. ns-1], carrying as far as needed (the sum fits nr limbs).
void AddInto(Limb* r, std::size_t nr, const Limb* s, std::size_t ns, Limb base) {
    Limb carry = 0;
    std::size_t k = 0;
    for (; k < ns; ++k) {
        const Limb v = r[k] + s[k] + carry;
        carry = v >= base ? 1 : 0;
        r[k] = v - carry * base;
    }
    for (; carry != 0 && k < nr; ++k) {
        const Limb v = r[k] + carry;
        carry = v >= base ? 1 : 0;
        r[k] = v - carry * base;
    }
}

// r[0 .. nr-1] -= s[0 .. ns-1], borrowing as far as needed (the difference is
// not negative).
void SubtractFrom(Limb* r, std::size_t nr, const Limb* s, std::size_t ns, Limb base) {
    Limb borrow = 0;
    std::size_t k = 0;
    for (; k < ns; ++k) {
        const Limb v = r[k] - s[k] - borrow;
        borrow = v < 0 ? 1 : 0;
        r[k] = v + borrow * base;
    }
    for (; borrow != 0 && k < nr; ++k) {
        const Limb v = r[k] - borrow;
        borrow = v < 0 ? 1 : 0;
        r[k] = v + borrow * base;
    }
}

// out[0 .. na+nb-1] := a * b; `leaf` multiplies the pieces too short to split.
template <class Leaf>
void SplitProduct(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out, Limb base, Leaf& leaf) {
    if (na > nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (na < kSplitLimbs) {
        leaf(a, na, b, nb, out);
        return;
    }
    if (2 * na <= nb) {
        // Lopsided: the long operand in slices as long as the short one.
        std::fill(out, out + na + nb, 0);
        std::vector<Limb> part(2 * na);
        for (std::size_t s = 0; s < nb; s += na) {
            const std::size_t len = std::min(na, nb - s);
            SplitProduct(a, na, b + s, len, part.data(), base, leaf);
            AddInto(out + s, na + nb - s, part.data(), na + len, base);
        }
        return;
    }
    // a = a0 + a1 * B^m, b = b0 + b1 * B^m with the halves of the longer one;
    // a * b = z0 + ((a0 + a1)(b0 + b1) - z0 - z2) * B^m + z2 * B^2m.
    const std::size_t m = nb / 2;
    const std::size_t na1 = na - m;
    const std::size_t nb1 = nb - m;
    Limb* z0 = out;          // 2m limbs
    Limb* z2 = out + 2 * m;  // na1 + nb1 limbs
    SplitProduct(a, m, b, m, z0, base, leaf);
    SplitProduct(a + m, na1, b + m, nb1, z2, base, leaf);

    const std::size_t ns = std::max(m, nb1) + 1;  // both sums fit ns limbs
    std::vector<Limb> sa(ns, 0), sb(ns, 0), z1(2 * ns);
    std::copy(a, a + m, sa.begin());
    AddInto(sa.data(), ns, a + m, na1, base);
    std::copy(b, b + m, sb.begin());
    AddInto(sb.data(), ns, b + m, nb1, base);
    SplitProduct(sa.data(), ns, sb.data(), ns, z1.data(), base, leaf);
    SubtractFrom(z1.data(), 2 * ns, z0, 2 * m, base);
    SubtractFrom(z1.data(), 2 * ns, z2, na1 + nb1, base);
    // z1 < B^(na + nb - m); its limbs beyond that are zero.
    AddInto(out + m, na + nb - m, z1.data(), std::min(2 * ns, na + nb - m), base);
}

}  // namespace

// ---- Sums ---------------------------------------------------------------

void TBigFloat::Add(const TBigFloat& B) { AddSigned(B, false); }

// receiver + B, or receiver - B when `negate` is set, under the digit-window
// rules of a sum.
void TBigFloat::AddSigned(const TBigFloat& B, bool negate) {
    // The operand's leading digit lies more than sigdigits places below ours:
    // it is negligible for this number and passed over.
    if (int64_t{B.exponent} < int64_t{exponent} - sigdigits) return;
    // We lie wholly below the operand's window: the sum is the operand.
    if (int64_t{exponent} < int64_t{B.exponent} - B.sigdigits) {
        Assign(B, sigdigits);
        if (negate) Negate();
        return;
    }
    AddExact(B, negate);
}

// The exact sum: both mantissas are brought to the same number of digits after
// the point (the shorter one gets trailing zeros) and added as integers. The
// operand is never touched: when it is the shorter one, an aligned copy of its
// mantissa is added.
void TBigFloat::AddExact(const TBigFloat& B, bool negate) {
    int32_t ldp1 = 0, rdp1 = 0, ldp2 = 0, rdp2 = 0;
    Split(ldp1, rdp1);
    B.Split(ldp2, rdp2);
    const int32_t shift = rdp1 > rdp2 ? checked::sub(rdp1, rdp2) : checked::sub(rdp2, rdp1);
    // A sum lies at most one place above the larger operand.
    const int64_t top = int64_t{std::max(exponent, B.exponent)} + 1;
    floatdetail::WithExponentIn(*this, std::numeric_limits<int32_t>::min(), top, [&] {
        const TInteger* addend = &B.decpart;
        TFloatInt aligned;
        if (rdp1 > rdp2) {
            aligned.Assign(B.decpart);
            aligned.ShiftLeftBase10(shift);
            addend = &aligned;
        } else if (rdp2 > rdp1) {
            decpart.ShiftLeftBase10(shift);
        }
        if (negate)
            decpart.Subtract(*addend);
        else
            decpart.Add(*addend);
        exponent = checked::sub(decpart.DigitCount(), std::max(rdp1, rdp2));
    });
}

void TBigFloat::Add(int64_t B) {
    // The temporary carries our precision setting, so that a small integer is
    // not passed over by a high-precision number.
    TBigFloat temp(sigdigits);
    temp.Assign(B);
    Add(temp);
}

void TBigFloat::AbsAdd(const TBigFloat& B) {
    const int32_t s1 = decpart.GetSign();
    decpart.AbsoluteValue();
    try {
        // B's sign is read only now: B may be the receiver, which is |x| by now.
        AddSigned(B, B.decpart.IsNegative());
    } catch (...) {
        decpart.SetSign(s1);  // a failed sum changed nothing else
        throw;
    }
    // A sum that ended at zero (possible when an early rule took a zero
    // operand's value) stays a proper zero; otherwise the receiver's old sign.
    if (!decpart.IsZero()) decpart.SetSign(s1 < 0 ? -1 : 1);
}

void TBigFloat::Subtract(const TBigFloat& B) {
    if (&B == this) {
        // x - x: the same zero that two equal separate operands give, with as
        // many places after the point as the number had.
        int32_t ldp = 0, rdp = 0;
        Split(ldp, rdp);
        decpart.AssignZero();
        exponent = checked::neg(rdp);
        return;
    }
    AddSigned(B, true);
}

void TBigFloat::Subtract(int64_t B) {
    TBigFloat temp(sigdigits);
    temp.Assign(B);
    Subtract(temp);
}

// ---- Products -----------------------------------------------------------

// mantissa := mantissa * B (the operand may be the mantissa itself). Short
// operands take the big integers' own products; long ones are split. So do
// mantissas of another limb base than the pool's: the big integers' product
// brings them to one base first, which the pieces of a split would each do.
void TBigFloat::MultMantissa(const TInteger& B) {
    const TDigits& a = decpart.fDigits;
    const TDigits& b = B.fDigits;
    if (std::min(a.size(), b.size()) < kSplitLimbs || !decpart.InPoolBase(B)) {
        if (&B == &decpart)
            decpart.Square();
        else
            decpart.Mult(B);
        return;
    }
    // The pieces go through two big integers of the mantissa's base.
    struct Leaf {
        TInteger x, y;
        void operator()(const Limb* p, std::size_t np, const Limb* q, std::size_t nq, Limb* out) {
            Load(x, p, np);
            Load(y, q, nq);
            x.Mult(y);
            const std::size_t n = std::min(x.fDigits.size(), np + nq);
            std::copy(x.fDigits.begin(), x.fDigits.begin() + static_cast<std::ptrdiff_t>(n), out);
            std::fill(out + n, out + np + nq, 0);
        }
        static void Load(TInteger& v, const Limb* p, std::size_t n) {
            v.fDigits.assign(p, p + n);
            v.Sign = 1;
            v.Trim();  // a piece of zeros becomes a proper zero
        }
    } leaf;
    leaf.x.Base = leaf.y.Base = decpart.Base;
    TDigits product(a.size() + b.size());
    SplitProduct(a.data(), a.size(), b.data(), b.size(), product.data(), decpart.Base, leaf);
    const int32_t sign = decpart.Sign * B.Sign;
    decpart.fDigits = std::move(product);
    decpart.Sign = sign;
    decpart.Trim();
}

// Exact product of the mantissas; the exponent follows from the digit counts.
// Exact product of the mantissas; the exponent follows from the digit counts.
// A product of non-zero mantissas has n or n - 1 digits, so its exponent is
// known to within one before the digits are formed; a zero has no digits.
void TBigFloat::ProductOf(const TInteger& B, int64_t e, int64_t n, bool zero) {
    const int64_t lo = zero ? e - n : e - 1;
    const int64_t hi = zero ? e - n : e;
    floatdetail::WithExponentIn(*this, lo, hi, [&] {
        MultMantissa(B);
        exponent = ToExponent(e + decpart.DigitCount() - n);
    });
}

void TBigFloat::MultRaw(const TBigFloat& B) {
    const int64_t n = int64_t{decpart.DigitCount()} + B.decpart.DigitCount();
    const int64_t e = int64_t{exponent} + B.exponent;
    ProductOf(B.decpart, e, n, IsZero() || B.IsZero());
}

void TBigFloat::SquareRaw() {
    const int64_t n = 2 * int64_t{decpart.DigitCount()};
    const int64_t e = 2 * int64_t{exponent};
    ProductOf(decpart, e, n, IsZero());
}

// Keeps a product from growing without bound: beyond 2 * prec + 16 digits plus
// one limb, whole low limbs are dropped (toward zero). The exponent stays.
void TBigFloat::CapDigits(int32_t prec) {
    const int64_t k = int64_t{decpart.DigitCount()} - 16 - GetBasePower();
    const int64_t keep = 2 * int64_t{prec};
    if (k > keep) MoveBaseRight(checked::narrow<int32_t>((k - keep) / GetBasePower()));
}

void TBigFloat::Mult(const TBigFloat& B) {
    MultRaw(B);
    CapDigits(sigdigits);
}

void TBigFloat::Mult(const TBigFloat& B, int32_t MaxSig) {
    MaxSig = floatdetail::CheckedPrecision(MaxSig);
    floatdetail::AllOrNothing(*this, [&] {
        MultRaw(B);
        RoundToPrec(MaxSig);  // raises the setting to MaxSig when that is larger
    });
}

void TBigFloat::Mult(const TInteger& B) {
    TBigFloat temp;
    temp.Assign(B);
    Mult(temp);
}

void TBigFloat::Mult(int64_t B) {
    TBigFloat temp;
    temp.Assign(B);
    Mult(temp);
}

void TBigFloat::Square(int32_t MaxSig) {
    MaxSig = floatdetail::CheckedPrecision(MaxSig);
    SquareRaw();  // changes nothing when it fails
    if (MaxSig > sigdigits) sigdigits = static_cast<uint16_t>(MaxSig);
    CapDigits(MaxSig);
}

// ---- Reciprocal and quotients -------------------------------------------

// 1 / receiver, rounded half away from zero to MaxSig + 4 significant digits.
//
// The digits come from Newton's iteration y := y + y * (1 - t * y) for 1/t,
// t being the magnitude scaled to [0.1, 1), started from a machine float. Each
// step is carried only as far as its result is good (the good places about
// double per step), so the whole costs about two full-length products. The
// approximation ends within 10^-(MaxSig + 10) of 1/t, which settles the
// rounding unless it lies that close to a rounding boundary; then the
// boundary is multiplied out and compared with 1 exactly.
void TBigFloat::Reciprocal(int32_t MaxSig) {
    if (IsZero()) {
        ShowMessage(floatdetail::kDivideByZero);
        return;
    }
    floatdetail::CheckedPrecision(MaxSig, 4);
    const int32_t digits = MaxSig + 4;      // significant digits of the result
    const int32_t guard = 6;                // places beyond them that settle the rounding
    const int32_t places = digits + guard;  // 1/t lies in (1, 10]: places after the point

    TBigFloat t, y, tq, e, dy, one;
    one.AssignOne();
    const int32_t nexp = exponent;
    t.Assign(*this);
    t.AbsoluteValue();
    t.exponent = 0;
    {
        TBigFloat lead;
        lead.Assign(t);
        lead.Trunc(18);
        extended n = 1;
        lead.ConvertToExtended(n);
        y.Assign(1.0L / n);
    }

    // The working numbers keep whole limbs after the point: every sum then
    // lines up by moving limbs, and every cut drops whole limbs.
    const int32_t P = t.GetBasePower();
    auto placesAfterPoint = [](const TBigFloat& x) { return int64_t{x.decpart.DigitCount()} - x.exponent; };
    auto alignToLimbs = [&](TBigFloat& x) {
        const int64_t over = placesAfterPoint(x) % P;
        if (over != 0) x.decpart.ShiftLeftBase10(static_cast<int32_t>(over < 0 ? -over : P - over));
    };
    auto keepPlaces = [&](TBigFloat& x, int32_t keep) {  // at least `keep` places stay
        const int64_t extra = placesAfterPoint(x) - keep;
        if (extra >= P && !x.IsZero()) x.MoveBaseRight(static_cast<int32_t>(extra / P));
    };
    alignToLimbs(t);
    alignToLimbs(y);

    // y is within 10^-good of 1/t. A step to q places uses t cut to q + 4
    // places or more; its own error (about 10^-2*good) and the cuts stay
    // below 10^-(q + 1).
    int32_t good = 12;  // the machine estimate is good to about 17 places: a wide margin
    while (good < places) {
        const int32_t q = std::min(2 * good - 4, places);
        tq.Assign(t);
        keepPlaces(tq, q + 4);
        e.Assign(tq);
        e.MultRaw(y);
        e.Negate();
        e.AddExact(one);  // 1 - t*y, about 10^-good
        keepPlaces(e, q + 4);
        dy.Assign(y);
        dy.MultRaw(e);
        keepPlaces(dy, q + 4);
        y.AddExact(dy);
        keepPlaces(y, q + 3);
        good = q;
    }

    // The leading `digits` digits of y and the `guard` digits after them.
    std::string s = y.decpart.ConvertToDecimalString(false);
    s.resize(static_cast<std::size_t>(digits + guard), '0');
    const std::string kept = s.substr(0, static_cast<std::size_t>(digits));
    const int64_t rest = std::stoll(s.substr(static_cast<std::size_t>(digits)));
    const int64_t half = 500000;  // half a unit of the last kept digit, in guard digits
    bool up = rest >= half;
    if (rest >= half - 2 && rest <= half + 2) {
        // Too close to call: 1/t >= boundary exactly when t * boundary <= 1.
        TBigFloat boundary;
        boundary.decpart.Assign(kept + "5");
        boundary.exponent = y.exponent;
        boundary.MultRaw(t);
        up = boundary.Compare(one) <= 0;
    }
    TBigFloat result(digits);
    result.decpart.Assign(kept + (up ? "5" : "0"));
    result.exponent = y.exponent;
    result.RoundToPrec(digits);
    result.exponent = ToExponent(int64_t{result.exponent} - nexp);
    if (decpart.IsNegative()) result.Negate();
    Assign(result);
}

void TBigFloat::Divide(const TBigFloat& B, int32_t MaxSig) {
    if (B.IsZero()) {
        ShowMessage(floatdetail::kDivideByZero);
        return;
    }
    if (IsZero()) return;
    floatdetail::CheckedPrecision(MaxSig, 4);
    TBigFloat T;
    T.Assign(B, MaxSig);  // B may be the receiver itself
    T.Reciprocal(MaxSig);
    floatdetail::AllOrNothing(*this, [&] {
        sigdigits = static_cast<uint16_t>(MaxSig);
        Mult(T);
    });
}

void TBigFloat::Divide(const TInteger& B, int32_t MaxSig) {
    if (B.IsZero()) {
        ShowMessage(floatdetail::kDivideByZero);
        return;
    }
    MaxSig = floatdetail::CheckedPrecision(MaxSig);
    TBigFloat temp;
    temp.Assign(B);
    temp.SetSigDigits(MaxSig);
    floatdetail::AllOrNothing(*this, [&] {
        if (MaxSig > sigdigits) sigdigits = static_cast<uint16_t>(MaxSig);
        Divide(temp, MaxSig);
    });
}

void TBigFloat::Divide(int64_t B, int32_t MaxSig) {
    TBigFloat temp;
    temp.Assign(B);
    Divide(temp, MaxSig);
}

// ---- Comparison ---------------------------------------------------------

int32_t TBigFloat::Compare(const TBigFloat& B) const {
    const int32_t s1 = decpart.GetSign();
    const int32_t s2 = B.decpart.GetSign();
    if (s1 != s2) return s1 > s2 ? 1 : -1;
    if (s1 == 0) return 0;
    int32_t mag = 0;
    if (exponent != B.exponent) {
        mag = exponent > B.exponent ? 1 : -1;
    } else {
        // The limbs are read side by side, so they must have one base: an
        // operand of another base is compared through a copy in ours.
        if (B.decpart.Base != decpart.Base) {
            TBigFloat same;
            same.decpart.Base = decpart.Base;
            same.Assign(B);
            return Compare(same);
        }
        // Line the digits up: the mantissa whose top limb is shorter is read
        // from a copy with trailing zeros (in the same base), until both top
        // limbs have the same digit count. Neither number changes.
        const int32_t t1 = floatdetail::LimbDigitCount(decpart.fDigits.back());
        const int32_t t2 = floatdetail::LimbDigitCount(B.decpart.fDigits.back());
        const TFloatInt* x = &decpart;
        const TFloatInt* y = &B.decpart;
        TFloatInt aligned;
        if (t1 != t2) {
            aligned.Base = decpart.Base;
            aligned.Assign(t1 < t2 ? decpart : B.decpart);
            aligned.ShiftLeftBase10(t1 < t2 ? t2 - t1 : t1 - t2);
            (t1 < t2 ? x : y) = &aligned;
        }
        const TDigits& a = x->fDigits;
        const TDigits& b = y->fDigits;
        std::size_t i = a.size();
        std::size_t j = b.size();
        while (mag == 0 && i > 0 && j > 0) {
            --i;
            --j;
            if (a[i] != b[j]) mag = a[i] > b[j] ? 1 : -1;
        }
        // The longer mantissa is larger exactly when it has a non-zero digit
        // beyond the other's end.
        if (mag == 0 && i > 0 && std::any_of(a.begin(), a.begin() + i, [](int64_t l) { return l != 0; })) mag = 1;
        if (mag == 0 && j > 0 && std::any_of(b.begin(), b.begin() + j, [](int64_t l) { return l != 0; })) mag = -1;
    }
    return s1 > 0 ? mag : -mag;
}

bool TBigFloat::IsZero() const { return decpart.fDigits.back() == 0; }

void TBigFloat::MaxBigFloat(const TBigFloat& B) {
    if (Compare(B) == -1) Assign(B);
}

void TBigFloat::MinBigFloat(const TBigFloat& B) {
    if (Compare(B) == 1) Assign(B);
}

// ---- Rounding to decimals -----------------------------------------------

// The work follows the number's own digits, whatever x is: a cut below the
// last digit keeps the value, a cut more than one place above the leading
// digit leaves nothing to round up, and only a cut among the digits (or just
// above the leading one) adds the half and truncates.
void TBigFloat::Round(int32_t x) {
    if (IsZero()) {
        // A zero's half is zero and follows the usual rules of a sum, which
        // only compare exponents.
        TBigFloat half;
        half.AssignHalf();
        half.exponent = checked::sub(half.exponent, x);
        Add(half);
        Trunc(x);
        return;
    }
    const int64_t digits = decpart.DigitCount();
    const int64_t keep = int64_t{exponent} + x;  // digits at or above the 10^(-x) place
    if (keep >= digits) {
        // Nothing is removed. Inside the precision window the number is
        // written out to x places, as the sum with the half would leave it.
        if (keep <= sigdigits) decpart.ShiftLeftBase10(static_cast<int32_t>(keep - digits));
        return;
    }
    if (keep < 0) {
        // |value| < 10^(-x-1): below half a unit of the place.
        AssignZero();
        return;
    }
    // The half is added exactly, without the digit-window rules: it decides
    // the rounding even when the number has more integer digits than its
    // precision setting. Its mantissa is aligned to at most `digits` places.
    TBigFloat half;
    half.AssignHalf();
    half.exponent = checked::sub(half.exponent, x);
    half.decpart.SetSign(decpart.GetSign());
    AddExact(half);
    Trunc(x);
}

}  // namespace bignum
