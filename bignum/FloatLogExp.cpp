// Natural and decimal logarithm, exponential and general power of TBigFloat.
//
// Exp reduces its argument by multiples of ln 2 and then by 512, sums the
// Taylor series and squares nine times. Log takes one of three roads: a series
// in s/(s+2) next to 1, Halley's iteration on e^y = v otherwise, and for long
// precisions a short Halley start corrected by one exponential and the series.
// Values outside the machine-float range are brought into [10, 100) by a power
// of ten first. The constants come from the cache that FloatConstants.cpp keeps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BigFloats.h"
#include "Checked.h"
#include "Errors.h"
#include "FloatDetail.h"
#include "FloatSeries.h"
#include "Hooks.h"

namespace bignum {
namespace {

constexpr const char* kExpTooBig = "EXP ERROR:  Number too big for TBigFloat!";
constexpr const char* kLogNotPositive = "LOG ERROR: Number must be positive!";
constexpr const char* kPowerBadBase = "POWER ERROR: Base must be positive!";
constexpr const char* kPowerZeroNegative = "POWER ERROR: Zero to a negative power!";

// Below this many digits Halley's iteration alone finds the logarithm; from it
// on a short Halley start is corrected by one exponential and the series.
constexpr int32_t kCorrectedLogDigits = 360;
// Precision of that short start.
constexpr int32_t kLogStartDigits = 110;

// "1", the process-wide decimal separator and the given tail: the number
// literals of the exponential, read back with the same separator.
std::string Literal(const char* tail) { return std::string("1") + FormatSettings().DecimalSeparator + tail; }

int32_t SignOf(const TBigFloat& x) { return x.decpart.GetSign(); }

// The logarithm is defined for positive values only; anything else is
// reported and leaves the number as it was.
bool PositiveOrReport(const TBigFloat& x) {
    if (SignOf(x) > 0) return true;
    ShowMessage(kLogNotPositive);
    return false;
}

// True when the value has a normal machine-float image, which Halley's
// iteration needs for its start; very small values have none.
bool HasNormalExtendedImage(TBigFloat& x) {
    constexpr int32_t kExtendedExponentLimit = 4932;
    if (std::abs(static_cast<int64_t>(x.exponent)) > kExtendedExponentLimit) return false;
    long double num = 0;
    x.ConvertToExtended(num);
    return std::isnormal(num);
}

}  // namespace

void floatseries::DivideByWhole(TBigFloat& x, int64_t k, int32_t MaxSig) {
    if (k < 1) throw EInternalError("DivideByWhole needs a whole divisor of at least 1");
    const int32_t digits = floatdetail::CheckedPrecision(MaxSig, 4) + 4;
    if (x.IsZero()) return;
    x.SetSigDigits(MaxSig);
    // 1/k = 0.d1 d2 ... x 10^e: one digit more than kept, which decides the
    // rounding exactly as the exact remainder would.
    int64_t r = 1;
    int32_t e = 1;
    while (r < k) {
        r = checked::mul<int64_t>(r, 10);
        --e;
    }
    std::string d;
    d.reserve(static_cast<std::size_t>(digits) + 1);
    for (int32_t i = 0; i <= digits; ++i) {
        d.push_back(static_cast<char>('0' + r / k));
        r = (r % k) * 10;
    }
    TBigFloat reciprocal(digits);
    reciprocal.decpart.Assign(d);
    reciprocal.exponent = e;
    reciprocal.RoundToPrec(digits);
    x.Mult(reciprocal);
}

// ---- Exponential --------------------------------------------------------

void TBigFloat::expRaw(int32_t MaxSig) {
    const int32_t LocalSig = checked::add(MaxSig, 8);
    const int32_t tolerance = checked::neg(LocalSig);
    TBigFloat RTemp(LocalSig), term(LocalSig);
    // The terms are worked out at the working precision, whatever setting the
    // argument itself carries.
    term.Assign(*this, LocalSig);
    RTemp.AssignOne();
    RTemp.Add(*this);
    RTemp.SetSigDigits(LocalSig);

    for (int64_t k = 2;; ++k) {
        term.Mult(*this);
        floatseries::DivideByWhole(term, k, LocalSig);
        RTemp.Add(term);
        if (term.IsZero() || term.exponent < tolerance) break;
    }
    Assign(RTemp);
    SetSigDigits(MaxSig);
}

bool TBigFloat::ExpOrReport(int32_t MaxSig) {
    if (IsZero()) {
        AssignOne();
        return true;
    }
    if (int64_t{exponent} < -int64_t{MaxSig} - 13) {
        // |v| < 10^-(MaxSig + 14): the series' first sum 1 + v already passes
        // over v, and e^v rounds to 1 at MaxSig digits for either sign. The
        // shortcut also keeps v * v, whose exponent would leave 32 bits for
        // the tiniest v, from being formed.
        floatdetail::CheckedPrecision(MaxSig, 14);
        AssignOne();
        SetSigDigits(MaxSig);
        return true;
    }
    if (exponent <= -2) {  // |v| < 0.01: the series alone
        expRaw(checked::add(MaxSig, 6));
        SetSigDigits(MaxSig);
        RoundToPrec();
        return true;
    }

    const int32_t LocalSig = checked::add(MaxSig, 8);
    CheckLogPlaces(LocalSig);
    TBigFloat TempLog2R(MaxSig), Tempexp512R(MaxSig), Temp7(LocalSig), Temp8(LocalSig), TempHalf;
    TempLog2R.Assign(Literal("44269504089"), MaxSig);  // 1/ln 2
    Tempexp512R.Assign(Literal("953125e-3"), MaxSig);  // 1/512
    TempHalf.AssignHalf();

    // n := v / ln 2 rounded half away from zero.
    Temp7.Assign(*this, LocalSig);
    Temp7.Mult(TempLog2R);
    if (SignOf(Temp7) > 0) {
        Temp7.Add(TempHalf);
        Temp7.Floor(0);
    } else {
        Temp7.Subtract(TempHalf);
        Temp7.Ceiling(0);
    }
    int64_t n = 0;
    if (!Temp7.ConvertToInt64(n) || n >= 2147483647 || n <= -2147483647) {
        ShowMessage(kExpTooBig);
        return false;
    }

    // r := v - n ln 2, worked out at the working precision.
    TBigFloat& log2 = *zlog2;
    Temp8.Assign(n, LocalSig);
    Temp8.Mult(log2);
    Temp7.Assign(*this, LocalSig);
    Temp7.Subtract(Temp8);
    // Bring r to 0.1 <= |r| < 1, keeping v = n ln 2 + r.
    while (Temp7.IsZero() || Temp7.exponent != 0) {
        if (SignOf(Temp7) >= 0) {
            ++n;
            Temp7.Subtract(log2);
        } else {
            --n;
            Temp7.Add(log2);
        }
    }

    // e^r = (e^(r/512))^512.
    Temp7.Mult(Tempexp512R);
    Temp7.expRaw(LocalSig);
    for (int i = 0; i < 9; ++i) {
        Temp7.Square(LocalSig);
        Temp7.RoundToPrec(LocalSig);
    }

    // e^v = 2^n e^r.
    AssignTwo();
    IntPower(checked::narrow<int32_t>(n), LocalSig);
    Mult(Temp7);
    RoundToPrec(MaxSig);
    return true;
}

void TBigFloat::Exp(int32_t MaxSig) {
    floatdetail::AllOrNothing(*this, [&] { ExpOrReport(MaxSig); });
}

// ---- Logarithm ----------------------------------------------------------

void TBigFloat::LogNear1(int32_t MaxSig) {
    SetSigDigits(MaxSig);
    // Only small arguments reach here; next to s = -1 the series would not end.
    if (!IsZero() && exponent > -2) throw EInternalError("LogNear1 needs an argument below 0.01");
    const int64_t sExp = exponent;
    const int64_t tolerance = sExp - (static_cast<int64_t>(MaxSig) + 6);
    const int64_t dplaces = static_cast<int64_t>(MaxSig) + 12 - sExp;

    TBigFloat Temp0(MaxSig), Temp2(MaxSig), TempYSquared(MaxSig), TempS(MaxSig), Term(MaxSig);
    Temp2.AssignTwo();
    // y := s / (s + 2)
    Temp0.Assign(*this, MaxSig);
    Temp0.Add(Temp2);
    TempS.Assign(*this, MaxSig);
    TempS.Divide(Temp0, MaxSig);
    TempYSquared.Assign(TempS, MaxSig);
    TempYSquared.SquareRaw();
    TempYSquared.RoundToPrec(checked::add(MaxSig, 6));

    // ln(1 + s) = 2 (y + y^3/3 + y^5/5 + ...)
    int64_t k = 3;
    Term.Assign(TempS);
    // The sum's digit window must reach down to the smallest term the loop
    // adds (MaxSig + 6 places below s); with a window of MaxSig places, Add
    // would pass over the last terms and the rounded result could be a unit off.
    TempS.SetSigDigits(checked::add(MaxSig, 8));
    for (;;) {
        Term.MultRaw(TempYSquared);
        if (Term.IsZero() || Term.exponent < tolerance) break;
        // Each term needs only as many digits as reach the last place of the sum.
        const int32_t LocalSig = static_cast<int32_t>(std::max<int64_t>(dplaces + Term.exponent, 20));
        Term.RoundToPrec();
        Temp0.Assign(Term);
        floatseries::DivideByWhole(Temp0, k, LocalSig);
        TempS.Add(Temp0);
        k += 2;
    }
    Assign(TempS, MaxSig);
    Temp2.AssignTwo();
    MultRaw(Temp2);
    RoundToPrec(MaxSig);
}

void TBigFloat::LogSolveCubic(int32_t MaxSig) {
    int32_t LocalSig = 18;
    const int32_t totalSig = checked::add(MaxSig, 16);
    const int64_t tolerance = -static_cast<int64_t>(MaxSig) - 4;
    TBigFloat Guess(LocalSig), temp0(LocalSig), temp1(LocalSig), temp2(LocalSig), temp3(LocalSig);

    long double num = 0;
    ConvertToExtended(num);
    if (num == 0) return;  // no machine-float start: left unchanged
    Guess.Assign(std::log(num) * 1.00001L);

    // Halley's step for e^y = v:  y := y - 2 (e^y - v) / (e^y + v),
    // the working precision tripling with the order of convergence.
    for (bool first = true;; first = false) {
        temp1.Assign(Guess, LocalSig);
        temp1.Exp(LocalSig);
        temp3.Assign(temp1, LocalSig);
        temp3.Subtract(*this);
        temp2.Assign(temp1, LocalSig);
        temp2.Add(*this);
        temp1.Assign(temp3, LocalSig);
        temp1.Divide(temp2, LocalSig);
        temp0.AssignTwo();
        temp0.SetSigDigits(LocalSig);
        temp0.Mult(temp1);  // the correction C
        temp3.Assign(Guess, LocalSig);
        temp3.Subtract(temp0);
        // A pass is only as good as the precision it worked at, so the loop
        // ends on a small correction only once that is the full working one.
        if (!first && LocalSig >= totalSig &&
            (temp0.IsZero() || 3 * static_cast<int64_t>(temp0.exponent) < tolerance))
            break;
        Guess.Assign(temp3, LocalSig);
        LocalSig = std::min(3 * LocalSig, totalSig);
    }
    Assign(temp3, MaxSig);
}

void TBigFloat::LogBasicIteration(int32_t MaxSig) {
    if (MaxSig < kCorrectedLogDigits) {
        LogSolveCubic(MaxSig);
        return;
    }
    const int32_t workSig = checked::add(MaxSig, 8);
    TBigFloat Temp0(MaxSig), Temp1(MaxSig), Tempx(MaxSig);
    // y0 := ln v to a few digits more than a hundred.
    Tempx.Assign(*this, MaxSig);
    Tempx.LogSolveCubic(kLogStartDigits);
    // s := v e^(-y0) - 1, so that ln v = y0 + ln(1 + s) with s about 10^-105.
    Temp0.Assign(Tempx, workSig);
    Temp0.Negate();
    Temp0.Exp(workSig);
    Temp0.Mult(*this, workSig);
    Temp1.AssignOne();
    Temp1.Negate();
    Temp0.Add(Temp1);
    Temp0.LogNear1(MaxSig - 104);
    Assign(Tempx, MaxSig);
    Add(Temp0);
    RoundToPrec(MaxSig);
}

void TBigFloat::Log(int32_t MaxSig) {
    if (!PositiveOrReport(*this)) return;
    floatdetail::AllOrNothing(*this, [&] { LogOfPositive(MaxSig); });
}

void TBigFloat::LogOfPositive(int32_t MaxSig) {
    const int32_t LocalSig = checked::add(MaxSig, 8);
    if (exponent == 0 || exponent == 1) {
        TBigFloat d(LocalSig);
        d.AssignOne();
        d.Negate();
        d.Add(*this);
        if (d.IsZero()) {  // ln 1
            AssignZero();
            return;
        }
        if (d.exponent <= -3) {  // |v - 1| < 0.001
            Assign(d);
            LogNear1(MaxSig);
            return;
        }
    }
    CheckLogPlaces(checked::add(MaxSig, 33));
    if (exponent <= 3 && HasNormalExtendedImage(*this)) {
        LogBasicIteration(MaxSig);
        return;
    }

    // ln v = ln(v 10^-k) + k ln 10, with v 10^-k in [10, 100).
    SetSigDigits(LocalSig);
    const int64_t nexp = static_cast<int64_t>(exponent) - 2;
    exponent = 2;
    LogBasicIteration(LocalSig);
    TBigFloat Temp1(LocalSig);
    Temp1.Assign(nexp, LocalSig);
    Temp1.Mult(*zlog10);
    Add(Temp1);
    RoundToPrec(MaxSig);
}

void TBigFloat::Log10(int32_t MaxSig) {
    if (!PositiveOrReport(*this)) return;
    CheckLogPlaces(checked::add(MaxSig, 4));
    floatdetail::AllOrNothing(*this, [&] {
        LogOfPositive(checked::add(MaxSig, 4));
        Mult(*zLog10R);
        SetSigDigits(MaxSig);
        RoundToPrec();
    });
}

// ---- Power --------------------------------------------------------------

void TBigFloat::Power(const TBigFloat& power, int32_t MaxSig) {
    const int32_t workSig = checked::add(MaxSig, 32);
    if (SignOf(*this) < 0) {
        ShowMessage(kPowerBadBase);
        return;
    }
    if (IsZero()) {  // 0^p: 0 for p > 0, 1 for p = 0, undefined for p < 0
        const int32_t s = SignOf(power);
        if (s < 0) {
            ShowMessage(kPowerZeroNegative);
            return;
        }
        // A refused precision must fail before the zero is replaced.
        const uint16_t setting = floatdetail::CheckedSigDigits(MaxSig);
        if (s > 0)
            AssignZero();
        else
            AssignOne();
        sigdigits = setting;
        return;
    }
    // e^(power * ln v) in a working number: the power may be the receiver
    // itself and must keep its value until it is used, and an exponential
    // that overflows (reported) leaves the base as it was.
    TBigFloat work;
    work.Assign(*this);
    work.Log(workSig);
    work.MultRaw(power);
    if (!work.ExpOrReport(workSig)) return;
    work.RoundToPrec(MaxSig);
    work.SetSigDigits(MaxSig);
    Assign(work);
}

}  // namespace bignum
