// Every operation that takes a big float (or a big integer) by reference gives
// the same result when that operand is the receiver itself as when it is a
// separate number of the same value.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "float_test_support.h"

namespace {

using namespace bignum;
using floattest::FloatTestWithParam;
using floattest::Repr;

// Applies the operation with `operand` and returns what it yields besides the
// receiver (a comparison's result), or "".
using Operation = std::function<std::string(TBigFloat& receiver, TBigFloat& operand)>;

// One parameter row: both the aliased and the separate run read their numbers from the same text
// at the same precision, so the two runs start from equal states.
struct AliasCase {
    const char* name;
    const char* value;  // the text both numbers are read from
    int32_t sig;        // their precision setting
    Operation op;
};

// Lets the test framework print a failing case by its name alone.
void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.name; }

class OperandIsTheReceiver : public FloatTestWithParam<AliasCase> {
protected:
    // Created for each test, so any message an operation reports during the run is recorded; its
    // contents are not checked here.
    floattest::MessageRecorder recorder;
};

TEST_P(OperandIsTheReceiver, GivesTheResultOfASeparateEqualOperand) {
    const AliasCase& c = GetParam();
    TBigFloat x, y, copy;
    // x plays receiver and operand at once; y is the separate receiver and copy its separate
    // operand of equal value.
    for (TBigFloat* n : {&x, &y, &copy}) {
        n->Assign(std::string(c.value));
        n->SetSigDigits(c.sig);
    }
    const std::string separate = c.op(y, copy);
    // Passing x twice means the operation reads an operand that it is overwriting; the result must
    // still match the separate run.
    const std::string aliased = c.op(x, x);
    // Compares representation and precision, not only value: a mantissa held as 5 against 50
    // compares equal by value but fails here. So the aliased run must also leave the same digits,
    // exponent and setting, as with Assign(o, 40).
    EXPECT_EQ(Repr(x) + " s" + std::to_string(x.sigdigits), Repr(y) + " s" + std::to_string(y.sigdigits));
    // Only Compare yields a non-empty string, so for the other rows this checks two empty strings.
    EXPECT_EQ(aliased, separate);
}

// The result of an operation that yields nothing besides the receiver.
std::string None() { return ""; }

INSTANTIATE_TEST_SUITE_P(
    Cases, OperandIsTheReceiver,
    ::testing::Values(
        AliasCase{"Assign", "-12.5", 16, [](TBigFloat& r, TBigFloat& o) { r.Assign(o); return None(); }},
        AliasCase{"AssignWithPrecision", "-12.5", 16,
                  [](TBigFloat& r, TBigFloat& o) { r.Assign(o, 40); return None(); }},
        AliasCase{"AssignMantissa", "-12.5", 16,
                  [](TBigFloat& r, TBigFloat& o) { r.Assign(static_cast<const TInteger&>(o.decpart)); return None(); }},
        AliasCase{"Add", "12.34", 16, [](TBigFloat& r, TBigFloat& o) { r.Add(o); return None(); }},
        AliasCase{"AddNegative", "-0.0625", 16, [](TBigFloat& r, TBigFloat& o) { r.Add(o); return None(); }},
        AliasCase{"AbsAdd", "-7.5", 16, [](TBigFloat& r, TBigFloat& o) { r.AbsAdd(o); return None(); }},
        AliasCase{"Subtract", "12.34", 16, [](TBigFloat& r, TBigFloat& o) { r.Subtract(o); return None(); }},
        AliasCase{"Mult", "-1.25", 16, [](TBigFloat& r, TBigFloat& o) { r.Mult(o); return None(); }},
        AliasCase{"MultRounded", "1.2345", 16, [](TBigFloat& r, TBigFloat& o) { r.Mult(o, 3); return None(); }},
        AliasCase{"MultRaw", "3.14159", 16, [](TBigFloat& r, TBigFloat& o) { r.MultRaw(o); return None(); }},
        AliasCase{"MultByMantissa", "-2.5", 16,
                  [](TBigFloat& r, TBigFloat& o) { r.Mult(static_cast<const TInteger&>(o.decpart)); return None(); }},
        AliasCase{"Divide", "3.7", 16, [](TBigFloat& r, TBigFloat& o) { r.Divide(o, 20); return None(); }},
        AliasCase{"DivideByMantissa", "3.7", 16,
                  [](TBigFloat& r, TBigFloat& o) {
                      // The cast picks the integer overload, so the divisor is the receiver's own
                      // mantissa, which this same call replaces.
                      r.Divide(static_cast<const TInteger&>(o.decpart), 20);
                      return None();
                  }},
        AliasCase{"Compare", "-4.25", 16, [](TBigFloat& r, TBigFloat& o) { return std::to_string(r.Compare(o)); }},
        AliasCase{"MaxBigFloat", "4.25", 16, [](TBigFloat& r, TBigFloat& o) { r.MaxBigFloat(o); return None(); }},
        AliasCase{"MinBigFloat", "4.25", 16, [](TBigFloat& r, TBigFloat& o) { r.MinBigFloat(o); return None(); }},
        AliasCase{"PowerOfTwo", "2", 16, [](TBigFloat& r, TBigFloat& o) { r.Power(o, 20); return None(); }},
        AliasCase{"PowerOfAFraction", "1.5", 16, [](TBigFloat& r, TBigFloat& o) { r.Power(o, 30); return None(); }},
        AliasCase{"PowerBelowOne", "0.25", 16, [](TBigFloat& r, TBigFloat& o) { r.Power(o, 25); return None(); }},
        AliasCase{"PowerOfZero", "0", 16, [](TBigFloat& r, TBigFloat& o) { r.Power(o, 20); return None(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class OperandIsTheReceiverValue : public floattest::FloatTest {};

// With x as both base and exponent, 2 raised to 2 must come out as 4.
TEST_F(OperandIsTheReceiverValue, TwoToItsOwnPowerIsFour) {
    TBigFloat x;
    x.Assign(int64_t{2});
    x.Power(x, 20);
    TBigFloat four;
    four.Assign(int64_t{4});
    // Checked by value with Compare, so the digits Power keeps at a maximum of 20 do not matter;
    // Repr is printed only on failure.
    EXPECT_EQ(x.Compare(four), 0) << Repr(x);
}

}  // namespace
