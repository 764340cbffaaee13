// Representation of the big float: construction, assignments, the sign and
// precision setting, and the mantissa manipulations by whole limbs and by
// decimal digits on which rounding, text and arithmetic are built.
#include <algorithm>
#include <cstddef>

#include "BigFloats.h"
#include "Checked.h"
#include "Errors.h"
#include "FloatDetail.h"

namespace bignum {

using floatdetail::CheckedSigDigits;
using floatdetail::kPow10;
using floatdetail::LimbDigitCount;

namespace {

int initCount = 0;

}  // namespace

// ---- TFloatInt shifts ----------------------------------------------------

void TFloatInt::ShiftLeftNum(int32_t num) {
    if (num < 1) return;
    fDigits.insert(fDigits.begin(), static_cast<std::size_t>(num), 0);
    Trim();
}

void TFloatInt::ShiftRightNum(int32_t num) {
    if (num < 1) return;
    if (static_cast<std::size_t>(num) >= fDigits.size()) {
        AssignZero();
        return;
    }
    fDigits.erase(fDigits.begin(), fDigits.begin() + num);
    Trim();
}

// Whole limbs first, then one multiply-and-carry pass by 10^r over the limbs
// above them; a limb is added on top when the old top limb would overflow.
void TFloatInt::ShiftLeftBase10(int32_t num) {
    if (num <= 0 || fDigits.back() == 0) return;
    const int32_t per = GetBasePower();
    const int32_t q = num / per;
    const int32_t r = num % per;
    ShiftLeftNum(q);
    if (r == 0) return;
    if (LimbDigitCount(fDigits.back()) + r > per) fDigits.push_back(0);
    const int64_t factor = kPow10[static_cast<std::size_t>(r)];
    int64_t carry = 0;
    for (std::size_t i = static_cast<std::size_t>(q); i < fDigits.size(); ++i) {
        const int64_t s = fDigits[i] * factor + carry;
        fDigits[i] = s % Base;
        carry = s / Base;
    }
}

// A cut inside a limb is moved onto a limb boundary by first shifting the
// magnitude left, so that dropping whole limbs does the division.
void TFloatInt::ShiftRightBase10(int32_t num) {
    const int32_t per = GetBasePower();
    if (static_cast<int64_t>(num) > static_cast<int64_t>(per) * static_cast<int64_t>(fDigits.size())) {
        AssignZero();
        return;
    }
    if (num <= 0 || fDigits.back() == 0) return;
    if (num % per == 0) {
        ShiftRightNum(num / per);
        return;
    }
    ShiftLeftBase10(per - num % per);
    ShiftRightNum(num / per + 1);
}

// ---- Construction ----------------------------------------------------------

TBigFloat::TBigFloat() = default;

TBigFloat::TBigFloat(int32_t MaxSig) : sigdigits(CheckedSigDigits(MaxSig)) {}

// ---- Assignment ----------------------------------------------------------------

void TBigFloat::Assign(const TBigFloat& A) {
    decpart.Assign(A.decpart);
    sigdigits = A.sigdigits;
    exponent = A.exponent;
}

void TBigFloat::Assign(const TBigFloat& A, int32_t SigDig) {
    const uint16_t sig = CheckedSigDigits(SigDig);
    decpart.Assign(A.decpart);
    exponent = A.exponent;
    sigdigits = sig;
}

// A count beyond the precision field raises the range error before anything
// changes.
void TBigFloat::Assign(const TInteger& A) {
    const int32_t count = A.DigitCount();
    const uint16_t sig = CheckedSigDigits(count);
    decpart.Assign(A);
    sigdigits = sig;
    exponent = count;
}

void TBigFloat::Assign(int64_t N) {
    decpart.Assign(N);
    exponent = decpart.DigitCount();
}

void TBigFloat::Assign(int64_t N, int32_t SigDig) {
    const uint16_t sig = CheckedSigDigits(SigDig);
    decpart.Assign(N);
    sigdigits = sig;
    exponent = decpart.DigitCount();
}

void TBigFloat::AssignZero() {
    decpart.AssignZero();
    exponent = 1;
}

void TBigFloat::AssignOne() {
    decpart.AssignOne();
    exponent = 1;
}

void TBigFloat::AssignTwo() {
    decpart.assignsmall(2);
    exponent = 1;
}

void TBigFloat::AssignThree() {
    decpart.assignsmall(3);
    exponent = 1;
}

void TBigFloat::AssignFour() {
    decpart.assignsmall(4);
    exponent = 1;
}

void TBigFloat::AssignHalf() {
    decpart.assignsmall(5);
    exponent = 0;
}

// ---- Sign and precision -----------------------------------------------------------

void TBigFloat::AbsoluteValue() { decpart.AbsoluteValue(); }

void TBigFloat::Negate() { decpart.ChangeSign(); }

void TBigFloat::SetSigDigits(int32_t newsigdigits) { sigdigits = CheckedSigDigits(newsigdigits); }

// ---- Digits and limbs -----------------------------------------------------------

void TBigFloat::Split(int32_t& ldp, int32_t& rdp) const {
    ldp = std::max(exponent, 0);
    rdp = checked::sub(decpart.DigitCount(), exponent);
}

int32_t TBigFloat::GetBasePower() const {
    const int64_t base = decpart.GetBase();
    int32_t k = 1;
    for (int64_t p = 10; p < base; p *= 10) ++k;
    return k;
}

void TBigFloat::MoveBaseRight(int32_t n) {
    if (n < 0) {
        MoveBaseLeft(checked::neg(n));
    } else if (n > 0) {
        if (n >= decpart.GetLength())
            AssignZero();
        else
            decpart.ShiftRightNum(n);
    }
}

void TBigFloat::MoveBaseLeft(int32_t n) {
    if (n > 0)
        decpart.ShiftLeftNum(n);
    else if (n < 0)
        MoveBaseRight(checked::neg(n));
}

// The carry runs through the limbs that are full (base - 1). When it stops in
// the top limb, that limb may gain a digit, which moves the decimal point; when
// every limb was full, the mantissa becomes 1 followed by zeros, keeping its
// digit count, and the point moves by one. Where the carry stops is found
// before any limb changes, so that a point moved out of the exponent's range
// fails with the number as it was.
void TBigFloat::Add1up() {
    TDigits& limbs = decpart.fDigits;
    if (decpart.IsZero()) throw EInternalError("Add1up needs a non-zero mantissa");
    const int64_t full = decpart.Base - 1;
    std::size_t i = 0;
    while (i < limbs.size() && limbs[i] == full) ++i;
    const bool newLeadingDigit =
        i == limbs.size() || (i + 1 == limbs.size() && LimbDigitCount(limbs[i] + 1) > LimbDigitCount(limbs[i]));
    const int32_t newExponent = newLeadingDigit ? checked::add(exponent, 1) : exponent;
    std::fill(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(i), 0);
    if (i < limbs.size())
        ++limbs[i];
    else
        limbs.back() = decpart.Base / 10;
    exponent = newExponent;
}

void TBigFloat::Compact() {
    const TDigits& limbs = decpart.Digits();
    if (limbs.back() == 0) return;
    std::size_t zeroLimbs = 0;
    while (limbs[zeroLimbs] == 0) ++zeroLimbs;
    int32_t zeros = 0;
    for (int64_t v = limbs[zeroLimbs]; v % 10 == 0; v /= 10) ++zeros;
    const int64_t t = static_cast<int64_t>(GetBasePower()) * static_cast<int64_t>(zeroLimbs) + zeros;
    decpart.ShiftRightBase10(checked::narrow<int32_t>(t));
}

// ---- Module start-up and shut-down ----------------------------------------------

void BigFloatsInit() {
    if (initCount++ > 0) return;
    SetBaseVal(kMaxBaseVal);
    FillConstantCache();
}

void BigFloatsDone() {
    if (initCount == 0) return;
    if (--initCount == 0) FreeConstantCache();
}

}  // namespace bignum
