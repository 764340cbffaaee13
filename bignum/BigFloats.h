#pragma once
// Decimal floating-point numbers of arbitrary precision.
//
// A TBigFloat is a signed big-integer mantissa M (class TFloatInt), a decimal
// exponent e and a precision setting `sigdigits` counted in significant
// decimal digits. Its value is M * 10^(e - D), D being the number of decimal
// digits of |M|: e is the position of the decimal point counted from the
// leading digit (0.d1 d2 ... dD * 10^e). Trailing zero digits are allowed in
// the mantissa and change nothing, so one value has many forms; Compact strips
// them. A zero mantissa is the value 0 whatever the exponent; only the text
// form tells such zeros apart. The sign lives in the mantissa.
//
// `sigdigits` is a setting, not an invariant: a mantissa may hold more digits.
// It is read where an operation rounds or cuts to the number's own precision.
//
// Operations work in place on the receiver; operands are const and keep their
// values and their representation, and may be the receiver itself.
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "BigIntegers.h"
#include "Checked.h"

namespace bignum {

// The machine "extended" type is the x87 80-bit format: 64-bit significand.
using extended = long double;
static_assert(std::numeric_limits<extended>::digits == 64,
              "extended must be the 80-bit x87 format (long double on x86-64 GCC)");

// Text styles of TBigFloat::ConvertToString. Every value other than
// Scientific is written as normal (fixed point).
enum class TView : uint8_t { normal = 0, Scientific = 1 };

// The mantissa of a TBigFloat: a TInteger with decimal-digit and whole-limb
// shifts of its magnitude. Each shift keeps the sign, except that a zero
// result has Sign 0.
class TFloatInt : public TInteger {
    friend class TBigFloat;
    friend struct TBigFloatTestAccess;

    // magnitude * 10^num, exact (num <= 0 or a zero mantissa: nothing).
    void ShiftLeftBase10(int32_t num);
    // magnitude div 10^num, truncating (num <= 0: nothing).
    void ShiftRightBase10(int32_t num);
    // magnitude * Base^num: num zero limbs enter below (num < 1: nothing).
    void ShiftLeftNum(int32_t num);
    // magnitude div Base^num: the num lowest limbs are dropped (num < 1: nothing).
    void ShiftRightNum(int32_t num);
};

class TBigFloat {
    // Unit tests reach the non-public members through this struct, which each
    // test program defines for itself.
    friend struct TBigFloatTestAccess;

    // ---- Cached constants (ln 2, ln 10, 1/ln 10 and pi) --------------------
    // Makes sure the logarithm constants hold MaxSig + 4 places.
    void CheckLogPlaces(int32_t MaxSig);
    // receiver := pi, from the cache or freshly computed.
    void CheckPiPlaces(int32_t MaxSig);

    // ---- Logarithm and exponential helpers ----------------------------------
    void LogBasicIteration(int32_t MaxSig);
    void LogSolveCubic(int32_t MaxSig);
    void LogNear1(int32_t MaxSig);
    // Gauss-Legendre pi into the cache (unrounded) and the receiver (rounded).
    void calculate_PI_AGM(int32_t MaxSig);
    // e^v by the Taylor series at MaxSig + 8 digits, not rounded.
    void expRaw(int32_t MaxSig);
    // receiver := the arithmetic-geometric-mean value R(aa, bb).
    void R_Function(const TBigFloat& aa, const TBigFloat& bb, int32_t MaxSig);
    // Exp that tells whether it succeeded (false: reported, receiver unchanged).
    bool ExpOrReport(int32_t MaxSig);
    // Log of a positive value, worked in place.
    void LogOfPositive(int32_t MaxSig);

    // ---- Representation helpers --------------------------------------------
    // ldp := digits before the point, max(exponent, 0); rdp := D - exponent,
    // the digit places after the point down to the mantissa's last digit.
    void Split(int32_t& ldp, int32_t& rdp) const;
    // Appends n zero limbs below the mantissa (value unchanged); n < 0 moves right.
    void MoveBaseLeft(int32_t n);
    // Drops the n lowest limbs (truncating); n >= limbs gives the zero of
    // AssignZero; n < 0 moves left.
    void MoveBaseRight(int32_t n);
    // Decimal digits per limb of this number's own mantissa.
    int32_t GetBasePower() const;
    // Removes all trailing zero digits of the mantissa (value unchanged).
    void Compact();
    // Adds one unit of the mantissa's last digit to the magnitude, carrying as
    // far as needed; the exponent rises when a new leading digit appears.
    void Add1up();
    // Makes the lowest r >= 1 mantissa digits fill whole limbs (appending
    // zeros when the cut falls inside a limb) and returns how many limbs
    // hold them now.
    int32_t AlignCut(int32_t r);
    // Removes every digit below the 10^(-x) place. `away` is the sign (-1 or
    // +1) of the numbers that go one unit of that place further from zero
    // when a non-zero digit is removed; 0 truncates everything.
    void CutToPlaces(int32_t x, int32_t away);
    void AssignHalf();
    void AssignTwo();
    void AssignThree();
    // receiver := receiver^2, exact.
    void SquareRaw();
    // The exact sum of Add (the difference when `negate` is set), without its
    // digit-window rules.
    void AddExact(const TBigFloat& B, bool negate = false);
    // Add, or Subtract when `negate` is set, with the digit-window rules.
    void AddSigned(const TBigFloat& B, bool negate);
    // Drops whole low limbs of a product beyond 2 * prec + 16 + BasePower digits.
    void CapDigits(int32_t prec);
    // mantissa := mantissa * B, exact (B may be the mantissa itself).
    void MultMantissa(const TInteger& B);
    // The exact product with B's mantissa, given the sum e of the exponents
    // and n of the digit counts; unchanged when the exponent leaves its range.
    void ProductOf(const TInteger& B, int64_t e, int64_t n, bool zero);
    // Parses S into mantissa and exponent; false after a reported error, with
    // the receiver unchanged.
    bool GetNumber(const std::string& S);
    // The text of the value in the given view; the receiver is not changed.
    std::string ShowNumber(TView View) const;
    void AssignFour();

public:
    TFloatInt decpart;         // the mantissa, carrying the number's sign
    uint16_t sigdigits = 16;   // precision setting in significant digits
    int32_t exponent = 0;      // decimal exponent of the value rule

    // The value 0 with exponent 0 and precision 16.
    TBigFloat();
    // The value 0 with exponent 0 and precision MaxSig (0..65535, else ERangeError).
    explicit TBigFloat(int32_t MaxSig);
    ~TBigFloat() = default;
    // A number is assigned, never copied implicitly.
    TBigFloat(const TBigFloat&) = delete;
    TBigFloat& operator=(const TBigFloat&) = delete;

    // ---- Assignment ----------------------------------------------------------
    // An exact copy: mantissa, sigdigits and exponent. A may be the receiver.
    void Assign(const TBigFloat& A);
    // Mantissa and exponent of A, sigdigits := SigDig (0..65535); no rounding.
    void Assign(const TBigFloat& A, int32_t SigDig);
    // mantissa := A; sigdigits and exponent := A's digit count (0 for zero).
    void Assign(const TInteger& A);
    // mantissa := N in the current limb base; exponent := its digit count;
    // sigdigits unchanged.
    void Assign(int64_t N);
    // As Assign(N), then sigdigits := SigDig (0..65535, else ERangeError).
    void Assign(int64_t N, int32_t SigDig);
    // From an extended float, through its 20-digit exponent text; sigdigits
    // unchanged. A non-finite d is reported and leaves the receiver unchanged.
    void Assign(extended d);
    // From text (see GetNumber); a rejected text is reported and changes nothing.
    void Assign(const std::string& S);
    // As Assign(S), then sigdigits := SigDig when the text was accepted.
    void Assign(const std::string& S, int32_t SigDig);
    // Other machine integers and floats go to the 64-bit and extended forms
    // (a plain `x.Assign(5)` would otherwise be ambiguous).
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, int64_t>)
    void Assign(T N) {
        Assign(checked::narrow<int64_t>(N));
    }
    template <std::floating_point T>
        requires(!std::same_as<T, extended>)
    void Assign(T d) {
        Assign(static_cast<extended>(d));
    }
    // 0 with exponent 1; sigdigits and the mantissa's limb base unchanged.
    void AssignZero();
    // 1 with exponent 1; sigdigits unchanged.
    void AssignOne();

    // ---- Arithmetic and comparison --------------------------------------------
    // receiver + B, exact; an operand below the other's digit window is dropped.
    void Add(const TBigFloat& B);
    void Add(int64_t B);
    // |receiver| + |B| with the receiver's former sign.
    void AbsAdd(const TBigFloat& B);
    // receiver - B, exact; B may be the receiver itself.
    void Subtract(const TBigFloat& B);
    void Subtract(int64_t B);
    // receiver * B, cut to about 2 * sigdigits + 22 digits by whole limbs.
    void Mult(const TBigFloat& B);
    // receiver * B rounded to MaxSig digits; sigdigits := max(sigdigits, MaxSig).
    void Mult(const TBigFloat& B, int32_t MaxSig);
    void Mult(const TInteger& B);
    void Mult(int64_t B);
    // receiver * B, exact.
    void MultRaw(const TBigFloat& B);
    // 1 / receiver rounded to MaxSig + 4 digits; sigdigits := MaxSig + 4.
    void Reciprocal(int32_t MaxSig);
    // receiver * (1/B at MaxSig + 4 digits), not rounded; sigdigits := MaxSig.
    void Divide(const TBigFloat& B, int32_t MaxSig);
    void Divide(const TInteger& B, int32_t MaxSig);
    void Divide(int64_t B, int32_t MaxSig);
    // receiver^2 cut like Mult at MaxSig; sigdigits := max(sigdigits, MaxSig).
    void Square(int32_t MaxSig);
    // -1, 0 or +1 as the receiver is smaller than, equal to or larger than B.
    int32_t Compare(const TBigFloat& B) const;
    bool IsZero() const;
    // The larger / smaller of the receiver and B (a tie keeps the receiver).
    void MaxBigFloat(const TBigFloat& B);
    void MinBigFloat(const TBigFloat& B);

    // ---- Roots and powers -------------------------------------------------------
    void Sqrt();
    void Sqrt(int32_t MaxSig);
    void NRoot(int32_t N, int32_t MaxSig);
    void IntPower(int32_t intpower, int32_t MaxSig);

    // ---- Logarithm, exponential and power -------------------------------------
    void Power(const TBigFloat& power, int32_t MaxSig);
    void Log(int32_t MaxSig);
    void Log10(int32_t MaxSig);
    void Exp(int32_t MaxSig);

    // ---- Constants ------------------------------------------------------------
    void PiConst(int32_t MaxSig);
    void Log2Const(int32_t MaxSig);

    // ---- Rounding and truncation ---------------------------------------------
    // Rounds the magnitude half away from zero to MaxSig significant digits
    // (at least 1); sigdigits := MaxSig when that is larger, never lowered.
    void RoundToPrec(int32_t MaxSig);
    // Rounds to the number's own sigdigits.
    void RoundToPrec();
    // Removes every digit below the 10^(-x) place: toward zero, toward minus
    // infinity, toward plus infinity. A result of zero is the zero of AssignZero.
    void Trunc(int32_t x);
    void Floor(int32_t x);
    void Ceiling(int32_t x);
    // Rounds to x decimals, half away from zero.
    void Round(int32_t x);

    // ---- Sign and precision -----------------------------------------------------
    void AbsoluteValue();
    void Negate();
    // sigdigits := newsigdigits (0..65535, else ERangeError); nothing is rounded.
    void SetSigDigits(int32_t newsigdigits);

    // ---- Conversions ------------------------------------------------------------
    std::string ConvertToString(TView View) const;
    // num := the value; false (with a message) when it is beyond the extended
    // range. Values below the range give 0 or a subnormal, with true.
    bool ConvertToExtended(extended& num) const;
    // N := the integer part (truncated toward zero); false and N := 0 when
    // the integer part does not fit a signed 64-bit integer.
    bool ConvertToInt64(int64_t& N) const;
    // The integer part; EIntOverflow when it does not fit 64 bits.
    int64_t IntPart() const;
};

// Process-wide cache of the logarithm constants and pi. The module start-up
// makes and fills them; the shut-down frees them.
extern std::unique_ptr<TBigFloat> zlog2;
extern std::unique_ptr<TBigFloat> zlog10;
extern std::unique_ptr<TBigFloat> zLog10R;
extern std::unique_ptr<TBigFloat> zPi;
// Start-up and shut-down steps of the cache, called by BigFloatsInit and
// BigFloatsDone: ln 2, ln 10 and 1/ln 10 for 166 places, pi for 166 digits.
void FillConstantCache();
void FreeConstantCache();

// Module start-up: runs after BigIntegersInit and sets the limb base to 10^6
// (rebuilding the pool of temporaries). A second call does nothing.
void BigFloatsInit();
// Module shut-down, the reverse of BigFloatsInit.
void BigFloatsDone();

}  // namespace bignum
