// Objects whose limb array has been emptied through the protected
// SetDigitLength(0). Such an object is worth 0 whatever its sign says. Every
// operation follows its own steps on it: those that only run over the limbs
// give their result for 0, and those that read limb 0 itself raise the range
// error before they change anything. No operation may read or write outside
// the array.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "BigIntegers.h"
#include "Errors.h"
#include "integer_support.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::IntegerTest;
using bignum::testing::IsNormal;
using bignum::testing::Probe;

namespace {

// A value whose limbs are all dropped; its sign stays as it was.
Probe Emptied(const char* text) {
    Probe v(text);
    v.SetDigitLength(0);
    return v;
}

// want is the decimal result, or nullptr when the range error is expected.
struct EmptyCase {
    const char* name;
    std::function<void(Probe&)> op;
    const char* want;
};

std::string CaseName(const ::testing::TestParamInfo<EmptyCase>& info) { return info.param.name; }
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

// ---- The receiver has no limbs ---------------------------------------------

class EmptiedReceiver : public IntegerTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptiedReceiver, GivesTheResultForZeroOrRaisesTheRangeError) {
    const EmptyCase& c = GetParam();
    for (const char* start : {"5", "-5"}) {
        Probe v = Emptied(start);
        if (c.want == nullptr) {
            EXPECT_THROW(c.op(v), ERangeError) << "from " << start;
            EXPECT_TRUE(v.Digits().empty()) << "changed before it refused, from " << start;
            EXPECT_EQ(v.GetSign(), start[0] == '-' ? -1 : 1) << "changed before it refused, from " << start;
        } else {
            c.op(v);
            EXPECT_EQ(Dec(v), c.want) << "from " << start;
            EXPECT_TRUE(IsNormal(v)) << "from " << start;
        }
    }
}

TInteger Big(const char* text) { return Probe(text); }

INSTANTIATE_TEST_SUITE_P(
    Operations, EmptiedReceiver,
    ::testing::Values(
        EmptyCase{"Square", [](Probe& v) { v.Square(); }, "0"},
        EmptyCase{"MultBig", [](Probe& v) { v.Mult(Big("123456789012345")); }, "0"},
        EmptyCase{"MultByItself", [](Probe& v) { v.Mult(v); }, "0"},
        EmptyCase{"MultMachine", [](Probe& v) { v.Mult(int64_t{7}); }, "0"},
        EmptyCase{"PowThree", [](Probe& v) { v.Pow(3); }, "0"},
        EmptyCase{"PowZero", [](Probe& v) { v.Pow(0); }, "1"},
        EmptyCase{"AddMachine", [](Probe& v) { v.Add(int64_t{7}); }, "7"},
        EmptyCase{"SubtractBig", [](Probe& v) { v.Subtract(Big("1234567")); }, "-1234567"},
        EmptyCase{"AssignItself", [](Probe& v) { v.Assign(v); }, "0"},
        EmptyCase{"DivideBySeven", [](Probe& v) { v.Divide(int64_t{7}); }, nullptr},
        EmptyCase{"DivideByTwo", [](Probe& v) { v.Divide(int64_t{2}); }, nullptr},
        EmptyCase{"DivideByOneLimbBig", [](Probe& v) { v.Divide(Big("7")); }, nullptr},
        EmptyCase{"ModuloBySeven", [](Probe& v) { v.Modulo(int64_t{7}); }, nullptr},
        EmptyCase{"DivideByLongDivisor", [](Probe& v) { v.Divide(Big("1000000000000")); }, "0"},
        EmptyCase{"ModuloByLongDivisor", [](Probe& v) { v.Modulo(Big("1000000000000")); }, "0"},
        EmptyCase{"Halve", [](Probe& v) { v.divide2(); }, nullptr},
        EmptyCase{"SingleWordDivision", [](Probe& v) { int64_t r = 0; v.divmodsmall(7, r); }, nullptr},
        EmptyCase{"NextPrime", [](Probe& v) { v.Getnextprime(); }, nullptr},
        EmptyCase{"Factorial", [](Probe& v) { v.Factorial(); }, "1"},
        EmptyCase{"ModPowThreeModSeven", [](Probe& v) { v.ModPow(Big("3"), Big("7")); }, "0"},
        EmptyCase{"InvModSeven", [](Probe& v) { v.InvMod(Big("7")); }, "0"},
        EmptyCase{"GcdTwelve", [](Probe& v) { v.Gcd(int64_t{12}); }, "12"},
        EmptyCase{"SquareRoot", [](Probe& v) { v.Sqroot(); }, "0"}),
    CaseName);

TEST_F(IntegerTest, EmptiedReceiverReadsAsZero) {
    const Probe v = Emptied("5");
    EXPECT_THROW(v.IsOdd(), ERangeError);
    EXPECT_EQ(Dec(v), "0");
    EXPECT_EQ(v.DigitCount(), 0);
    EXPECT_EQ(v.BitCount(), 0);
    EXPECT_EQ(v.ConvertToHexString(), "0");
    EXPECT_FALSE(v.IsProbablyPrime());
    int64_t n = 99;
    EXPECT_TRUE(v.ConvertToInt64(n));
    EXPECT_EQ(n, 0);
}

// ---- The operand has no limbs ----------------------------------------------

// The receiver starts at 123456789012345 (three limbs), the operand is an
// emptied 5; the operand must come back as it went in.
class EmptiedOperand : public IntegerTest, public ::testing::WithParamInterface<EmptyCase> {};

Probe* gOperand = nullptr;

TEST_P(EmptiedOperand, CountsAsZero) {
    const EmptyCase& c = GetParam();
    Probe operand = Emptied("5");
    gOperand = &operand;
    Probe v("123456789012345");
    c.op(v);
    gOperand = nullptr;
    EXPECT_EQ(Dec(v), c.want);
    EXPECT_TRUE(IsNormal(v));
    EXPECT_TRUE(operand.Digits().empty());
    EXPECT_EQ(operand.GetSign(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EmptiedOperand,
    ::testing::Values(
        EmptyCase{"Add", [](Probe& v) { v.Add(*gOperand); }, "123456789012345"},
        EmptyCase{"Subtract", [](Probe& v) { v.Subtract(*gOperand); }, "123456789012345"},
        EmptyCase{"Mult", [](Probe& v) { v.Mult(*gOperand); }, "0"},
        EmptyCase{"Divide", [](Probe& v) { v.Divide(*gOperand); }, "123456789012345"},
        EmptyCase{"Modulo", [](Probe& v) { v.Modulo(*gOperand); }, "0"},
        EmptyCase{"DivideRemQuotient", [](Probe& v) { Probe r(7); v.DivideRem(*gOperand, r); EXPECT_EQ(Dec(r), "0"); }, "123456789012345"},
        EmptyCase{"DivideRemFloor", [](Probe& v) { Probe r(7); v.DivideRemFloor(*gOperand, r); EXPECT_EQ(Dec(r), "0"); }, "123456789012345"},
        EmptyCase{"ModPowExponent", [](Probe& v) { v.ModPow(*gOperand, Big("1000003")); }, "1"},
        EmptyCase{"ModPowModulus", [](Probe& v) { v.ModPow(Big("3"), *gOperand); }, "0"},
        EmptyCase{"InvMod", [](Probe& v) { v.InvMod(*gOperand); }, "0"},
        EmptyCase{"Gcd", [](Probe& v) { v.Gcd(*gOperand); }, "123456789012345"},
        EmptyCase{"Random", [](Probe& v) { v.Random(*gOperand); }, "0"},
        EmptyCase{"Assign", [](Probe& v) { v.Assign(*gOperand); }, "0"}),
    CaseName);

}  // namespace
