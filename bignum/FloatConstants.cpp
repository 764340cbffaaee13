// The constants that the logarithm and the exponential share: a process-wide
// cache of ln 2, ln 10, 1/ln 10 and pi, filled at start-up and grown on demand,
// and the arithmetic-geometric-mean routines that compute them.
//
// ln 2 and ln 10 come from differences of the AGM value R(1, b), which behaves
// like ln(4/b) for tiny b:  ln 2 = R(1, e/2) - R(1, e),  ln 10 = R(1, e/10) - R(1, e)
// with e = 10^-(places+1). Pi comes from the Gauss-Legendre iteration.
#include <cstdint>
#include <memory>

#include "BigFloats.h"
#include "Checked.h"
#include "FloatDetail.h"

namespace bignum {
namespace {

// The start-up makes the cache objects with the setting 100 and fills them at
// once. A number used before the start-up (or after the shut-down) finds them
// made here with the setting 0, the depth of a cache that holds nothing yet,
// so that the first request computes them.
constexpr int32_t kCacheStartSig = 100;

void MakeCache(int32_t setting = 0) {
    for (auto* c : {&zlog2, &zlog10, &zLog10R, &zPi})
        if (!*c) *c = std::make_unique<TBigFloat>(setting);
}

// What the start-up asks the cache to hold.
constexpr int32_t kStartUpPlaces = 166;

}  // namespace

std::unique_ptr<TBigFloat> zlog2;
std::unique_ptr<TBigFloat> zlog10;
std::unique_ptr<TBigFloat> zLog10R;
std::unique_ptr<TBigFloat> zPi;

void FillConstantCache() {
    MakeCache(kCacheStartSig);
    // Both go through a scratch number: Log2Const(n) deepens the logarithm
    // constants to n + 4 places, PiConst(n) deepens pi to n + 2 digits, and the
    // cache itself keeps every digit, so that it serves each precision up to
    // its level correctly.
    TBigFloat scratch;
    scratch.Log2Const(kStartUpPlaces - 4);
    scratch.PiConst(kStartUpPlaces);
}

void FreeConstantCache() {
    zlog2.reset();
    zlog10.reset();
    zLog10R.reset();
    zPi.reset();
}

void TBigFloat::R_Function(const TBigFloat& aa, const TBigFloat& bb, int32_t MaxSig) {
    const int32_t tolerance = checked::add(MaxSig, 8);
    const int32_t LocalSig = checked::add(MaxSig, 16);
    TBigFloat aNext(LocalSig), term(LocalSig), newSum(LocalSig), temp4(LocalSig), tempc2(LocalSig),
        sum(LocalSig), pow_2(LocalSig), tempA0(LocalSig), tempB0(LocalSig), Half(LocalSig), two(LocalSig);
    two.AssignTwo();
    tempA0.Assign(aa, LocalSig);
    tempB0.Assign(bb, LocalSig);
    Half.AssignHalf();
    pow_2.AssignHalf();

    // sum := (aa^2 - bb^2) / 2, exactly: the k = 0 term of the series.
    sum.Assign(aa, LocalSig);
    sum.SquareRaw();
    term.Assign(bb, LocalSig);
    term.SquareRaw();
    sum.Subtract(term);
    sum.MultRaw(Half);

    for (;;) {
        // c := (a - b) / 2 and its square.
        tempc2.Assign(tempA0);
        tempc2.Subtract(tempB0);
        tempc2.MultRaw(Half);
        tempc2.Square(LocalSig);
        // a' := (a + b) / 2;  b := sqrt(a * b), both from the old a and b.
        aNext.Assign(tempA0);
        aNext.Add(tempB0);
        aNext.MultRaw(Half);
        tempB0.MultRaw(tempA0);
        tempB0.Sqrt(LocalSig);
        tempA0.Assign(aNext);
        tempA0.RoundToPrec();
        // term := 2^(k-1) c_k^2, added to the running sum.
        pow_2.MultRaw(two);
        term.Assign(tempc2);
        term.Mult(pow_2);
        newSum.Assign(sum);
        newSum.Add(term);
        // The terms square at every pass, so once one has fallen to about
        // 10^-(tolerance/2) the next one no longer counts.
        if (term.IsZero() || -2 * static_cast<int64_t>(term.exponent) > tolerance) break;
        sum.Assign(newSum);
        sum.RoundToPrec();
    }

    // R := 1 / (1 - sum), left with all the digits the reciprocal gave.
    temp4.AssignOne();
    temp4.Subtract(newSum);
    temp4.Reciprocal(LocalSig);
    Assign(temp4, MaxSig);
}

void TBigFloat::CheckLogPlaces(int32_t MaxSig) {
    MakeCache();
    const int32_t LocalSig = checked::add(MaxSig, 4);
    if (LocalSig <= zlog2->sigdigits) return;  // the cache is deep enough
    // The integer part of log10 MaxSig, exact at the powers of ten.
    const int32_t dplaces = checked::add(checked::add(LocalSig, 6), floatdetail::LimbDigitCount(MaxSig) - 1);

    TBigFloat Temp1(LocalSig), Temp2(LocalSig), Temp3(LocalSig);
    Temp1.AssignOne();
    // Temp2 := e = 10^-(MaxSig+1): the value 1 (0.1 x 10^1) moved to exponent -MaxSig.
    Temp2.AssignOne();
    Temp2.exponent = checked::neg(MaxSig);
    Temp3.R_Function(Temp1, Temp2, dplaces);

    // ln 2 = R(1, e/2) - R(1, e); e/2 is 0.5 moved to exponent -MaxSig-1.
    Temp2.AssignHalf();
    Temp2.exponent = checked::sub(checked::neg(MaxSig), 1);
    TBigFloat& log2 = *zlog2;
    log2.R_Function(Temp1, Temp2, dplaces);
    log2.Subtract(Temp3);
    log2.SetSigDigits(LocalSig);

    // ln 10 = R(1, e/10) - R(1, e), and its reciprocal.
    Temp2.AssignOne();
    Temp2.exponent = checked::sub(checked::neg(MaxSig), 1);
    TBigFloat& log10 = *zlog10;
    log10.R_Function(Temp1, Temp2, dplaces);
    log10.Subtract(Temp3);
    zLog10R->Assign(log10);
    zLog10R->Reciprocal(LocalSig);
    log10.SetSigDigits(LocalSig);
}

void TBigFloat::calculate_PI_AGM(int32_t MaxSig) {
    const int32_t LocalSig = checked::add(MaxSig, 16);
    TBigFloat a(LocalSig), b(LocalSig), aNext(LocalSig), bNext(LocalSig), c(LocalSig), c2(LocalSig),
        sum(LocalSig), pow_2(LocalSig), Half(LocalSig), two(LocalSig);
    a.AssignOne();
    b.AssignHalf();
    b.Sqrt(LocalSig);  // 1/sqrt(2)
    sum.AssignOne();   // 4t with t0 = 1/4
    pow_2.AssignFour();  // 4p with p0 = 1
    Half.AssignHalf();
    two.AssignTwo();

    do {
        aNext.Assign(a);
        aNext.Add(b);
        aNext.Mult(Half, LocalSig);
        bNext.Assign(a);
        bNext.Mult(b);
        bNext.Sqrt(LocalSig);
        bNext.RoundToPrec(checked::add(LocalSig, 6));
        c.Assign(a);
        c.Subtract(b);
        c.Mult(Half);
        c2.Assign(c);
        c2.Square(LocalSig);
        c2.Mult(pow_2, LocalSig);
        sum.Subtract(c2);
        sum.RoundToPrec(LocalSig);
        a.Assign(aNext);
        b.Assign(bNext);
        pow_2.Mult(two, LocalSig);
        // c halves its exponent every pass; once c^4 is below the working
        // precision the next pass would change nothing.
    } while (-4 * static_cast<int64_t>(c.exponent) <= LocalSig);

    // pi = (a + b)^2 / (4t).
    c.Assign(a);
    c.Add(b);
    c.Square(LocalSig);
    c.Divide(sum, LocalSig);
    // The cache keeps every digit; only the caller's copy is rounded.
    zPi->Assign(c);
    Assign(c);
    RoundToPrec(MaxSig);
}

void TBigFloat::CheckPiPlaces(int32_t MaxSig) {
    const int32_t p = int32_t{floatdetail::CheckedSigDigits(int64_t{MaxSig} + 2)};
    MakeCache();
    if (p > zPi->sigdigits) {
        calculate_PI_AGM(p + 5);
    } else {
        Assign(*zPi);
        RoundToPrec(MaxSig);
    }
}

void TBigFloat::PiConst(int32_t MaxSig) { CheckPiPlaces(MaxSig); }

void TBigFloat::Log2Const(int32_t MaxSig) {
    CheckLogPlaces(checked::add(MaxSig, 4));
    Assign(*zlog2, MaxSig);
    RoundToPrec(MaxSig);
}

}  // namespace bignum
