// TBigFloat square root, N-th root and integer powers.
//
// Both roots are Newton iterations carried with 16 guard digits and started
// from a machine float; neither rounds its result. The integer power is binary
// powering with an exact running product, squares cut a little above the
// precision wanted, and one rounding at the end.
#include <cmath>
#include <cstdint>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Checked.h"
#include "Errors.h"
#include "FloatDetail.h"
#include "Hooks.h"

namespace bignum {
namespace {

// Guard digits of the root iterations and of the squares of IntPower.
constexpr int32_t kRootGuard = 16;
constexpr int32_t kPowerGuard = 8;

const char* const kSqrtOfNegative = "Can't take the square root of a negative number";
const char* const kRootOfNegative = "Can't take a root of a negative number";
const char* const kRootIndexTooSmall = "Root index must be at least 1";


// The stopping rule of both root iterations. The first pass is never tested;
// from the second on, the new guess is compared with the old one: a zero
// difference ends the loop at once, and a difference below about
// 10^(-tolerance/4) lets exactly one more pass run, which squares the error
// twice over.
class RootStop {
public:
    explicit RootStop(int32_t MaxSig) : tolerance_(int64_t{MaxSig} + 4) {}

    // Called after each pass; true when the loop ends with guessNew. Otherwise
    // guessOld takes guessNew. diff is scratch space.
    bool Ends(const TBigFloat& guessNew, TBigFloat& guessOld, TBigFloat& diff) {
        if (done_) return true;
        if (pass_++ > 0) {
            diff.Assign(guessNew);
            diff.Subtract(guessOld);
            if (diff.IsZero()) return true;
            if (-4 * int64_t{diff.exponent} > tolerance_) done_ = true;
        }
        guessOld.Assign(guessNew);
        return false;
    }

private:
    int64_t tolerance_;
    int64_t pass_ = 0;
    bool done_ = false;
};

}  // namespace

void TBigFloat::Sqrt() { Sqrt(sigdigits); }

// Newton's iteration g := g * (3 - r * g^2) / 2 for 1/sqrt(r) on the value
// reduced by an even power of ten; the root is r times the last guess.
void TBigFloat::Sqrt(int32_t MaxSig) {
    if (decpart.IsNegative()) {
        ShowMessage(kSqrtOfNegative);
        return;
    }
    if (IsZero()) return;
    floatdetail::CheckedPrecision(MaxSig, kRootGuard);
    const int32_t W = MaxSig + kRootGuard;
    TBigFloat GuessOld(W), GuessNew(W), Temp1(W), Temp2(W);
    // The receiver works as the reduced value; a failure gives its value back.
    floatdetail::AllOrNothing(*this, [&] {
        sigdigits = static_cast<uint16_t>(W);

        // Reduce to exponent -1, 0 or 1: the value r lies in [0.01, 10).
        const int32_t nexp = exponent / 2;
        exponent -= 2 * nexp;

        long double d = 0;
        ConvertToExtended(d);
        GuessOld.Assign(1.0L / std::pow(d, 0.5L));
        GuessOld.sigdigits = static_cast<uint16_t>(W);

        RootStop stop(MaxSig);
        do {
            GuessNew.Assign(GuessOld);
            GuessNew.Square(W);
            GuessNew.Mult(*this);
            Temp2.AssignThree();
            Temp2.sigdigits = static_cast<uint16_t>(W);
            Temp2.Subtract(GuessNew);
            GuessNew.AssignHalf();
            GuessNew.sigdigits = static_cast<uint16_t>(W);
            GuessNew.Mult(Temp2);
            GuessNew.Mult(GuessOld);
        } while (!stop.Ends(GuessNew, GuessOld, Temp1));
        Mult(GuessNew);
        exponent = checked::add(exponent, nexp);
        sigdigits = static_cast<uint16_t>(MaxSig);
    });
}

// Newton's iteration g := ((N - 1) * g + r / g^(N - 1)) / N on the value
// reduced by a multiple of N in its exponent.
void TBigFloat::NRoot(int32_t N, int32_t MaxSig) {
    if (N < 1) {
        ShowMessage(kRootIndexTooSmall);
        return;
    }
    if (decpart.IsNegative()) {
        ShowMessage(kRootOfNegative);
        return;
    }
    if (IsZero() || N == 1) return;
    // The working precision W and the precisions derived from it must all be
    // valid settings: W + 4 for the reciprocals, W + 8 for the squares of the
    // power g^(N - 1) when N - 1 >= 2.
    const int32_t derived = N >= 3 ? kPowerGuard : 4;
    floatdetail::CheckedPrecision(MaxSig, kRootGuard + derived);
    const int32_t W = MaxSig + kRootGuard;
    TBigFloat GuessOld(W), GuessNew(W), Temp1(W), Temp2(W), Temp3(W);
    floatdetail::AllOrNothing(*this, [&] {
        sigdigits = static_cast<uint16_t>(W);

        // Reduce by a multiple of N: the exponent left lies strictly between -N and N.
        const int32_t nexp = exponent / N;
        exponent -= N * nexp;

        // Start from the logarithm: log10 r = log10 f + exponent with f the digits
        // read as 0.d1d2..., so the start stays finite even where r itself is
        // beyond the range of a machine float.
        long double f = 0;
        {
            TBigFloat digits;
            digits.Assign(*this);
            digits.AbsoluteValue();
            digits.exponent = 0;
            digits.ConvertToExtended(f);
        }
        const long double log10r = std::log10(f) + static_cast<long double>(exponent);
        GuessOld.Assign(std::pow(10.0L, log10r / static_cast<long double>(N)));
        GuessOld.sigdigits = static_cast<uint16_t>(W);

        Temp3.Assign(static_cast<int64_t>(N));
        Temp3.sigdigits = static_cast<uint16_t>(W);
        Temp3.Reciprocal(W);

        RootStop stop(MaxSig);
        do {
            GuessNew.Assign(GuessOld);
            GuessNew.IntPower(N - 1, W);
            GuessNew.Reciprocal(W);
            GuessNew.Mult(*this);
            Temp2.Assign(static_cast<int64_t>(N) - 1);
            Temp2.sigdigits = static_cast<uint16_t>(W);
            Temp2.Mult(GuessOld);
            GuessNew.Add(Temp2);
            GuessNew.Mult(Temp3);
        } while (!stop.Ends(GuessNew, GuessOld, Temp1));
        Assign(GuessNew);
        exponent = checked::add(exponent, nexp);
        sigdigits = static_cast<uint16_t>(MaxSig);
    });
}

// Binary powering from the lowest bit up: the running product is exact, the
// squares are cut at about 2 * (MaxSig + 8) + 22 digits, and the result is
// rounded once to MaxSig significant digits (a negative power is inverted
// first, at MaxSig + 4 digits).
void TBigFloat::IntPower(int32_t intpower, int32_t MaxSig) {
    // Every check comes before the receiver changes.
    if (intpower == INT32_MIN) throw EIntOverflow();
    floatdetail::CheckedSigDigits(MaxSig);
    // Squares are made at MaxSig + 8, the reciprocal of a negative power at MaxSig + 4.
    if (intpower >= 2 || intpower <= -2) floatdetail::CheckedSigDigits(MaxSig + kPowerGuard);
    if (intpower < 0) floatdetail::CheckedSigDigits(MaxSig + 4);
    if (intpower < 0 && IsZero()) {
        ShowMessage(floatdetail::kDivideByZero);
        return;
    }
    if (intpower > 0 && IsZero()) {
        // A zero is 0 whatever its exponent; squaring that exponent would
        // only run it out of range.
        AssignZero();
        sigdigits = static_cast<uint16_t>(MaxSig);
        return;
    }

    // The power is built in working numbers, so that an exponent running out
    // of range leaves the receiver as it was.
    TBigFloat Temp1(MaxSig), result(MaxSig);
    Temp1.Assign(*this);
    Temp1.Compact();
    Temp1.sigdigits = static_cast<uint16_t>(MaxSig);
    result.AssignOne();

    int32_t pow1 = intpower < 0 ? -intpower : intpower;
    while (pow1 > 0) {
        if (pow1 & 1) result.MultRaw(Temp1);
        pow1 /= 2;
        if (pow1 > 0) Temp1.Square(MaxSig + kPowerGuard);
    }
    if (intpower < 0) result.Reciprocal(MaxSig);
    result.RoundToPrec(MaxSig);
    Assign(result);
}

}  // namespace bignum
