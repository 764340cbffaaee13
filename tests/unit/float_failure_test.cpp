// An operation that fails (an error raised or a message shown) leaves its
// receiver exactly as it was: mantissa, exponent and precision setting.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Errors.h"
#include "float_test_support.h"

namespace {

using namespace bignum;
using floattest::FloatTestWithParam;
using floattest::Repr;

// One parameterised case: a receiver built from mantissa digits, exponent and precision setting,
// and an operation on it that must fail by throwing EIntOverflow or ERangeError or by recording a
// message.
struct FailureCase {
    const char* name;
    const char* mantissa;  // the receiver's representation
    int32_t exponent;
    // The precision setting handed to SetSigDigits; it is part of the snapshot, so an operation
    // that changed only the setting before failing is caught too.
    int32_t sig;
    std::function<void(TBigFloat&)> op;
};

// Lets gtest name a case by its name field in failure output instead of dumping the struct's
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedOperation : public FloatTestWithParam<FailureCase> {};

// A number given by its representation.
TBigFloat* Make(TBigFloat& x, const char* mantissa, int32_t exponent, int32_t sig = 16) {
    floattest::Set(x, mantissa, exponent);
    x.SetSigDigits(sig);
    // Returns the pointer so the lambdas can build an argument in place, as in x.Divide(*Make(b,
    // "1", -5), 10).
    return &x;
}

// Everything the receiver holds: the value's digits and exponent, the
// precision setting, and the mantissa's sign, limbs and limb base, so that a
// failure that rebuilt the same value in another form would show too.
std::string Whole(const TBigFloat& x) {
    std::string limbs;
    // Each limb is preceded by a space, so limbs 5 and 12 give " 5 12" and limb boundaries stay
    // visible in the compared text.
    for (const int64_t limb : x.decpart.Digits()) {
        limbs += ' ';
        limbs += std::to_string(limb);
    }
    return Repr(x) + " s" + std::to_string(x.sigdigits) + " sign " + std::to_string(x.decpart.GetSign()) +
           " limbs" + limbs + " base " + std::to_string(x.decpart.GetBase());
}

TEST_P(FailedOperation, LeavesTheReceiverAsItWas) {
    const FailureCase& c = GetParam();
    // The recorder's message list is what counts as a shown failure at the check below.
    floattest::MessageRecorder recorder;
    TBigFloat x;
    Make(x, c.mantissa, c.exponent, c.sig);
    // Taken after Make, so the snapshot already holds the setting from c.sig.
    const std::string before = Whole(x);
    bool raised = false;
    // Only these two exception types count as raised; any other exception escapes the test body
    // and gtest reports the test as an error.
    try {
        c.op(x);
    } catch (const EIntOverflow&) {
        raised = true;
    } catch (const ERangeError&) {
        raised = true;
    }
    // An operation that succeeds silently fails the case here, even if it happened to leave x
    // unchanged.
    EXPECT_TRUE(raised || !recorder.messages.empty()) << "the operation did not fail";
    EXPECT_EQ(Whole(x), before);
}

// The largest int32 exponent; cases place receivers at or just below it, so one more place in the
// result cannot be represented.
constexpr int32_t kTop = INT32_MAX;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOperation,
    ::testing::Values(
        FailureCase{"DivideByZeroInteger", "123", 2, 5, [](TBigFloat& x) { x.Divide(TInteger(0), 30); }},
        FailureCase{"DivideQuotientBeyondRange", "1", kTop, 16,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        // Exponents subtract, kTop - (-5), which goes past INT32_MAX.
                        x.Divide(*Make(b, "1", -5), 10);
                    }},
        FailureCase{"DivideByIntegerBeyondRange", "1", INT32_MIN + 1, 5,
                    [](TBigFloat& x) { x.Divide(TInteger(1000), 30); }},
        FailureCase{"ProductBeyondRange", "99", kTop, 16,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        // Exponents add, kTop + 2, past the int32 range before any rounding.
                        x.MultRaw(*Make(b, "99", 2));
                    }},
        FailureCase{"CappedProductBeyondRange", "99", kTop - 1, 16,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        // kTop - 1 plus 3 is past INT32_MAX, even after the product is capped to
                        // the receiver's 16-digit setting.
                        x.Mult(*Make(b, "99", 3));
                    }},
        FailureCase{"RoundedProductBeyondRange", "99", kTop, 3,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        x.Mult(*Make(b, "99", 2), 40);
                    }},
        FailureCase{"SquareBeyondRange", "5", 2000000000, 16, [](TBigFloat& x) { x.Square(10); }},
        FailureCase{"SumCarriesBeyondRange", "9", kTop, 16,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        // 9 + 9 carries into a new leading digit, which raises the exponent from
                        // kTop to kTop + 1.
                        x.Add(*Make(b, "9", kTop));
                    }},
        FailureCase{"AbsSumCarriesBeyondRange", "-9", kTop, 16,
                    [](TBigFloat& x) {
                        TBigFloat b;
                        // Both operands are negative; their magnitudes add, and the carry lifts
                        // the exponent past kTop.
                        x.AbsAdd(*Make(b, "-9", kTop));
                    }},
        FailureCase{"RoundingCarriesBeyondRange", "99", kTop, 16, [](TBigFloat& x) { x.RoundToPrec(1); }},
        // The precision asked for is above the setting, which would rise.
        FailureCase{"RaisedRoundingCarriesBeyondRange", "999", kTop, 1, [](TBigFloat& x) { x.RoundToPrec(2); }},
        FailureCase{"RoundingPrecisionOutOfRange", "123", 2, 16, [](TBigFloat& x) { x.RoundToPrec(70000); }},
        FailureCase{"CeilingCarriesBeyondRange", "95", kTop, 16, [](TBigFloat& x) { x.Ceiling(1 - kTop); }},
        FailureCase{"FloorUnitBeyondRange", "-5", -5, 16, [](TBigFloat& x) { x.Floor(INT32_MIN + 4); }},
        FailureCase{"AssignIntegerTooLong", "-42", 3, 16,
                    [](TBigFloat& x) {
                        TInteger big(0);
                        // A 70001-digit integer, more digits than the 70000 that the other cases
                        // treat as an out-of-range precision.
                        big.Assign("1" + std::string(70000, '0'));
                        x.Assign(big);
                    }},
        FailureCase{"AssignWithPrecisionOutOfRange", "-42", 3, 16,
                    [](TBigFloat& x) { x.Assign(int64_t{5}, 70000); }},
        FailureCase{"PowerOfTenBeyondRange", "10", 2, 40, [](TBigFloat& x) { x.IntPower(2147483647, 20); }},
        FailureCase{"PowerWithExponentBeyondRange", "1", 1000000001, 16,
                    [](TBigFloat& x) {
                        TBigFloat p;
                        // The base is 10^1000000000 and the power is about 10^(kTop - 4), so the
                        // result's size is far past any exponent.
                        x.Power(*Make(p, "1", kTop - 3), 20);
                    }},
        // A zero base (here 0.000, exponent -3) gives 0 or 1 without a logarithm.
        FailureCase{"PowerOfZeroPrecisionOutOfRange", "0", -3, 16,
                    [](TBigFloat& x) {
                        TBigFloat p;
                        // With a zero receiver no logarithm is taken, so the only way to fail is
                        // the precision of 70000.
                        x.Power(*Make(p, "2", 1), 70000);
                    }},
        FailureCase{"ZeroToTheZeroPrecisionOutOfRange", "0", -3, 16,
                    [](TBigFloat& x) {
                        TBigFloat p;
                        // p is left as constructed, the zero power the case name gives; 0^0 needs
                        // no logarithm, so the failure comes from the precision of -1.
                        x.Power(p, -1);
                    }},
        FailureCase{"ExpTooBig", "15", 10, 16, [](TBigFloat& x) { x.Exp(20); }},
        FailureCase{"LogPrecisionOutOfRange", "2", 1, 16, [](TBigFloat& x) { x.Log(65530); }},
        FailureCase{"Log10PrecisionOutOfRange", "2", 1, 16, [](TBigFloat& x) { x.Log10(-7); }},
        FailureCase{"ExpPrecisionOutOfRange", "2", 1, 16, [](TBigFloat& x) { x.Exp(65530); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
