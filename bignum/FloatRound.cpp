// Rounding to significant digits and cutting at decimal places. All of them
// make the digits to be removed fill whole limbs of the mantissa and drop
// those limbs; a result that must grow in magnitude gets one unit added in its
// last kept digit. The exponent is never recomputed: dropping low digits keeps
// the leading digits in place, and Add1up moves the point itself when the
// carry creates a new leading digit.
#include <algorithm>

#include "BigFloats.h"
#include "Checked.h"
#include "FloatDetail.h"

namespace bignum {

using floatdetail::LimbDigitCount;

int32_t TBigFloat::AlignCut(int32_t r) {
    const int32_t per = GetBasePower();
    if (r % per == 0) return r / per;
    decpart.ShiftLeftBase10(per - r % per);
    return r / per + 1;
}

// A precision below one digit is outside the operation's domain; it rounds to
// one digit so that the result stays a consistent number.
void TBigFloat::RoundToPrec(int32_t MaxSig) {
    // The raised setting is checked now and stored only once the rounding has
    // succeeded, so that a failure leaves the whole number as it was.
    const uint16_t setting = MaxSig > sigdigits ? floatdetail::CheckedSigDigits(MaxSig) : sigdigits;
    const int32_t target = std::max(MaxSig, 1);
    const TDigits& limbs = decpart.Digits();
    const int64_t digits = static_cast<int64_t>(GetBasePower()) * static_cast<int64_t>(limbs.size() - 1) +
                           LimbDigitCount(limbs.back());
    if (target < digits) {
        // A carry into a new leading digit raises the exponent by one, which
        // at the top of its range fails after the digits are cut.
        floatdetail::WithExponentIn(*this, exponent, int64_t{exponent} + 1, [&] {
            const int32_t n = AlignCut(checked::narrow<int32_t>(digits - target));
            // The highest removed limb starts with the first removed digit.
            const bool up = decpart.Digits()[static_cast<std::size_t>(n - 1)] >= decpart.GetBase() / 2;
            MoveBaseRight(n);
            if (up) Add1up();
        });
    }
    sigdigits = setting;
}

void TBigFloat::RoundToPrec() { RoundToPrec(sigdigits); }

void TBigFloat::CutToPlaces(int32_t x, int32_t away) {
    int32_t keep = checked::add(exponent, x);
    const int32_t digits = decpart.DigitCount();
    const int32_t drop = checked::sub(digits, keep);
    if (keep < 0) keep = 0;
    if (drop <= 0) return;
    const bool goesAway = away != 0 && decpart.GetSign() == away;
    if (keep == 0) {
        // The whole number lies below the cut place.
        if (goesAway) {
            const int32_t unitExponent = checked::sub(1, x);
            decpart.assignsmall(away);
            exponent = unitExponent;
        } else {
            AssignZero();
        }
        return;
    }
    floatdetail::WithExponentIn(*this, exponent, int64_t{exponent} + (goesAway ? 1 : 0), [&] {
        const int32_t n = AlignCut(drop);
        const TDigits& limbs = decpart.Digits();
        const bool lostDigit =
            goesAway && std::any_of(limbs.begin(), limbs.begin() + n, [](int64_t v) { return v != 0; });
        MoveBaseRight(n);
        if (lostDigit) Add1up();
    });
}

void TBigFloat::Trunc(int32_t x) { CutToPlaces(x, 0); }

void TBigFloat::Floor(int32_t x) { CutToPlaces(x, -1); }

void TBigFloat::Ceiling(int32_t x) { CutToPlaces(x, +1); }

}  // namespace bignum
