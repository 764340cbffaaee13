// Operands are read-only and may be the receiver itself: every operation that
// takes a TInteger by reference must give, when that operand (or an output
// parameter) is the receiver, what it gives with a separate copy of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "BigIntegers.h"
#include "integer_support.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::IntegerTest;
using bignum::testing::IsNormal;
using bignum::testing::Probe;

namespace {

// run(x, y) applies the operation to the receiver x with y as the aliased
// operand or output, and describes what the caller sees afterwards: the
// receiver, any output parameter and any result. In the aliased run y is x;
// in the reference run y is a separate copy of x's starting value.
struct AliasCase {
    const char* name;
    std::function<std::string(TInteger& x, TInteger& y)> run;
};

std::string CaseName(const ::testing::TestParamInfo<AliasCase>& info) { return info.param.name; }
void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.name; }

TInteger Big(const char* text) { return Probe(text); }

// Receivers: zero, one, signs, one limb, exactly at and around limb
// boundaries, and long values of both signs.
const char* const kValues[] = {"0",
                               "1",
                               "-1",
                               "2",
                               "7",
                               "-7",
                               "999999",
                               "1000000",
                               "-1000001",
                               "123456789012",
                               "98765432109876543210987654321",
                               "-98765432109876543210987654321",
                               "1000000000000000000000000000000000000000000000000000000000000000000000001"};

class Aliasing : public IntegerTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(Aliasing, ReceiverAsOperandMatchesACopy) {
    const AliasCase& c = GetParam();
    for (const char* value : kValues) {
        TInteger x = Probe(value), copy = Probe(value);
        const std::string want = c.run(x, copy);

        TInteger self = Probe(value);
        const std::string got = c.run(self, self);
        EXPECT_EQ(got, want) << c.name << " with " << value;
        EXPECT_TRUE(IsNormal(self)) << c.name << " with " << value;
    }
}

// Remainders and quotients in one text, for the division forms.
template <class Form>
std::string QuotientAndRemainder(TInteger& x, const TInteger& divisor, Form form) {
    TInteger r(12345);
    (x.*form)(divisor, r);
    return Dec(x) + " rem " + Dec(r);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Aliasing,
    ::testing::Values(
        AliasCase{"Assign", [](TInteger& x, TInteger& y) { x.Assign(y); return Dec(x); }},
        AliasCase{"Add", [](TInteger& x, TInteger& y) { x.Add(y); return Dec(x); }},
        AliasCase{"Subtract", [](TInteger& x, TInteger& y) { x.Subtract(y); return Dec(x); }},
        AliasCase{"Mult", [](TInteger& x, TInteger& y) { x.Mult(y); return Dec(x); }},
        AliasCase{"MultThenSquareAgree", [](TInteger& x, TInteger& y) { x.Mult(y); x.Square(); return Dec(x); }},
        AliasCase{"Divide", [](TInteger& x, TInteger& y) { x.Divide(y); return Dec(x); }},
        AliasCase{"Modulo", [](TInteger& x, TInteger& y) { x.Modulo(y); return Dec(x); }},
        AliasCase{"DivideRemDivisor",
                  [](TInteger& x, TInteger& y) { return QuotientAndRemainder(x, y, &TInteger::DivideRem); }},
        AliasCase{"DivideRemTruncDivisor",
                  [](TInteger& x, TInteger& y) { return QuotientAndRemainder(x, y, &TInteger::DivideRemTrunc); }},
        AliasCase{"DivideRemFloorDivisor",
                  [](TInteger& x, TInteger& y) { return QuotientAndRemainder(x, y, &TInteger::DivideRemFloor); }},
        AliasCase{"DivideRemEuclideanDivisor",
                  [](TInteger& x, TInteger& y) { return QuotientAndRemainder(x, y, &TInteger::DivideRemEuclidean); }},
        // The remainder goes into the receiver: it is written last.
        AliasCase{"DivideRemIntoReceiver", [](TInteger& x, TInteger& y) { x.DivideRem(Big("-1234567"), y); return Dec(y); }},
        AliasCase{"DivideRemFloorIntoReceiver",
                  [](TInteger& x, TInteger& y) { x.DivideRemFloor(Big("1234567"), y); return Dec(y); }},
        AliasCase{"DivideRemEuclideanIntoReceiver",
                  [](TInteger& x, TInteger& y) { x.DivideRemEuclidean(Big("-1234567"), y); return Dec(y); }},
        // Divisor and remainder object both the receiver.
        AliasCase{"DivideRemByItselfIntoItself", [](TInteger& x, TInteger& y) { x.DivideRem(y, y); return Dec(y); }},
        AliasCase{"ModPowExponent", [](TInteger& x, TInteger& y) { x.ModPow(y, Big("1000003")); return Dec(x); }},
        AliasCase{"ModPowModulus", [](TInteger& x, TInteger& y) { x.ModPow(Big("65537"), y); return Dec(x); }},
        AliasCase{"ModPowBoth", [](TInteger& x, TInteger& y) { x.ModPow(y, y); return Dec(x); }},
        AliasCase{"InvMod", [](TInteger& x, TInteger& y) { x.InvMod(y); return Dec(x); }},
        AliasCase{"Gcd", [](TInteger& x, TInteger& y) { x.Gcd(y); return Dec(x); }},
        AliasCase{"Compare", [](TInteger& x, TInteger& y) { return std::to_string(x.Compare(y)) + " " + Dec(x); }},
        AliasCase{"Random", [](TInteger& x, TInteger& y) {
                      const TInteger bound = y;
                      x.Random(y);
                      // Random draws: only the range is the same for both.
                      const bool inRange =
                          bound.IsPositive() ? (x.Compare(int64_t{0}) >= 0 && x.Compare(bound) < 0) : x.IsZero();
                      return std::string(inRange ? "in range" : "out of range: " + Dec(x));
                  }}),
    CaseName);

// Protected magnitude operations, reached through the test subclass.
TEST_F(IntegerTest, MagnitudeOperationsWithTheReceiverAsOperand) {
    for (const char* value : kValues) {
        Probe sum(value), sumWant(value);
        sum.AbsAdd(sum);
        sumWant.AbsAdd(Probe(value));
        EXPECT_EQ(sum.Compare(sumWant), 0) << value;

        Probe diff(value), diffWant(value);
        diff.AbsSubtract(diff);
        diffWant.AbsSubtract(Probe(value));
        EXPECT_EQ(diff.Compare(diffWant), 0) << value;
        EXPECT_TRUE(diff.IsZero()) << value;

        const Probe v(value);
        EXPECT_EQ(v.AbsCompare(v), 0) << value;
    }
}

}  // namespace
