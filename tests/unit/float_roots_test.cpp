// Square root, N-th root and integer powers of TBigFloat, and the exactness
// of whole and short powers the keypad converter builds on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Errors.h"
#include "Hooks.h"
#include "float_arith_support.h"

using namespace bignum;
using namespace farith_test;

// Every test ends with the pool of temporaries back to no objects taken.
class ConverterProperty : public FloatTest {};
class FloatIntPower : public FloatTest {};
class FloatNRoot : public FloatTest {};
class FloatRoots : public FloatTest {};
class FloatSqrt : public FloatTest {};

namespace {

// |x - y| < |y| * 10^-digits, worked out exactly.
bool RelativelyClose(const TBigFloat& x, const TBigFloat& y, int digits) {
    TBigFloat diff, bound, ydup;
    diff.Assign(x);
    ydup.Assign(y);
    diff.Subtract(ydup);
    diff.AbsoluteValue();
    bound.Assign(y);
    bound.AbsoluteValue();
    bound.exponent -= digits;
    return diff.Compare(bound) < 0;
}

// base^k, exactly, by repeated exact products.
void ExactPower(TBigFloat& out, const Num& base, int k) {
    TBigFloat b;
    Set(b, base);
    out.AssignOne();
    for (int i = 0; i < k; ++i) out.MultRaw(b);
}

}  // namespace

// ---- Sqrt ------------------------------------------------------------------

TEST_F(FloatSqrt, ReducesByEvenPowersOfTen) {
    // sqrt(10) = 3.16227766016837933199889...
    const std::string sqrt10 = "316227766016837933199";
    struct Row {
        Num a;
        int32_t wantE;
    };
    for (const Row& r : std::vector<Row>{{{"1", 4}, 2}, {{"1", -2}, -1}, {{"1", 2}, 1}}) {
        TBigFloat a;
        Set(a, r.a);
        a.Sqrt(20);
        EXPECT_EQ(Mant(a).substr(0, 20), sqrt10.substr(0, 20)) << r.a.e;
        EXPECT_EQ(a.exponent, r.wantE);
        EXPECT_EQ(a.sigdigits, 20);
        EXPECT_GT(a.decpart.DigitCount(), 20) << "the root is not rounded";
    }
}

TEST_F(FloatSqrt, SquareOfTheRootIsTheValue) {
    const std::vector<Num> values = {{"2", 1}, {"144", 3}, {"7", -30}, {"123456789", 40}, {"99999", 0}, {"1", 1}};
    for (const Num& v : values) {
        for (int maxSig : {1, 16, 50, 200}) {
            TBigFloat root, sq, orig;
            Set(root, v);
            root.Sqrt(maxSig);
            sq.Assign(root);
            sq.MultRaw(root);
            Set(orig, v);
            EXPECT_TRUE(RelativelyClose(sq, orig, maxSig + 2)) << v.m << "e" << v.e << " at " << maxSig;
            EXPECT_EQ(root.sigdigits, maxSig);
        }
    }
}

TEST_F(FloatSqrt, OwnPrecisionByDefault) {
    TBigFloat a, b;
    Set(a, {"2", 1, 30});
    Set(b, {"2", 1, 30});
    a.Sqrt();
    b.Sqrt(30);
    EXPECT_EQ(Mant(a), Mant(b));
    EXPECT_EQ(a.exponent, b.exponent);
    EXPECT_EQ(a.sigdigits, 30);
}

TEST_F(FloatSqrt, ZeroStaysNegativeIsReported) {
    MessageRecorder rec;
    TBigFloat z, n;
    Set(z, {"0", 3, 20});
    z.Sqrt(10);
    EXPECT_EQ(Mant(z), "0");
    EXPECT_EQ(z.exponent, 3);
    EXPECT_EQ(z.sigdigits, 20);
    EXPECT_TRUE(rec.messages.empty());
    Set(n, {"-4", 1, 20});
    n.Sqrt(10);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_FALSE(rec.messages[0].empty());
    EXPECT_EQ(Mant(n), "-4");
    EXPECT_EQ(n.exponent, 1);
    EXPECT_EQ(n.sigdigits, 20);
}

// ---- NRoot -------------------------------------------------------------------

TEST_F(FloatNRoot, PowerOfTheRootIsTheValue) {
    struct Row {
        Num v;
        int n;
        int maxSig;
    };
    const std::vector<Row> rows = {
        {{"27", 2}, 3, 20},         {{"2", 1}, 2, 30},       {{"5", -40}, 7, 25},
        {{"123456", 50}, 5, 40},    {{"1", 1}, 12, 10},      {{"9", 0}, 3, 1},
        // Reduced exponents far outside the machine float's range.
        {{"2", 6001}, 10000, 16},   {{"3", -5999}, 7000, 16},
    };
    for (const Row& r : rows) {
        TBigFloat root, back, orig;
        Set(root, r.v);
        root.NRoot(r.n, r.maxSig);
        EXPECT_EQ(root.sigdigits, r.maxSig);
        ASSERT_FALSE(root.IsZero()) << r.v.m << " root " << r.n;
        back.Assign(root);
        back.IntPower(r.n, r.maxSig + 20);
        Set(orig, r.v);
        // An error e in the root shows as about n * e in its n-th power.
        const int digits = r.maxSig + 2 - (r.n >= 1000 ? 5 : 0);
        EXPECT_TRUE(RelativelyClose(back, orig, digits)) << r.v.m << "e" << r.v.e << " root " << r.n;
    }
}

TEST_F(FloatNRoot, DegenerateArguments) {
    MessageRecorder rec;
    struct Row {
        Num v;
        int n;
        bool reported;
    };
    const std::vector<Row> rows = {
        {{"8", 1}, 1, false},   // the first root is the value itself
        {{"0", 2}, 3, false},   // the root of zero is zero
        {{"8", 1}, 0, true},    {{"8", 1}, -3, true},
        {{"-8", 1}, 3, true},
    };
    for (const Row& r : rows) {
        rec.messages.clear();
        TBigFloat a;
        Set(a, r.v);
        a.NRoot(r.n, 10);
        EXPECT_EQ(Mant(a), r.v.m);
        EXPECT_EQ(a.exponent, r.v.e);
        EXPECT_EQ(a.sigdigits, r.v.sig);
        EXPECT_EQ(rec.messages.size(), r.reported ? 1u : 0u) << r.v.m << " root " << r.n;
    }
}

TEST_F(FloatRoots, PrecisionOutOfRangeLeavesTheReceiver) {
    // Working precisions are MaxSig + 16, their reciprocals 4 more and the
    // squares of an N-th root's power 8 more: each must be a valid setting.
    TBigFloat a;
    Set(a, {"2", 1, 20});
    EXPECT_THROW(a.Sqrt(65520), ERangeError);
    EXPECT_THROW(a.Sqrt(-1), ERangeError);
    EXPECT_THROW(a.NRoot(2, 65516), ERangeError);
    EXPECT_THROW(a.NRoot(3, 65512), ERangeError);
    EXPECT_THROW(a.NRoot(3, -1), ERangeError);
    EXPECT_EQ(Mant(a), "2");
    EXPECT_EQ(a.exponent, 1);
    EXPECT_EQ(a.sigdigits, 20);
}

// ---- IntPower --------------------------------------------------------------

TEST_F(FloatIntPower, RoundsOnceToThePrecision) {
    struct Row {
        Num base;
        int p, maxSig;
        Num want;
        int wantSig;
    };
    const std::vector<Row> rows = {
        {{"2", 1}, 10, 4, {"1024", 4}, 4},
        {{"2", 1}, 7, 2, {"13", 3}, 2},  // 128: the dropped 8 rounds up
        {{"2", 1}, 7, 3, {"128", 3}, 3},
        {{"3", 1}, -1, 10, {"3333333333", 0}, 14},
        {{"2", 1}, -3, 5, {"125", 0}, 9},
        {{"-2", 1}, 3, 10, {"-8", 1}, 10},
        {{"-2", 1}, -2, 10, {"25", 0}, 14},
        {{"15", 1}, 2, 5, {"225", 1}, 5},
        {{"-15", 1}, 3, 2, {"-34", 1}, 2},
    };
    for (const Row& r : rows) {
        TBigFloat a, want;
        Set(a, r.base);
        a.IntPower(r.p, r.maxSig);
        Set(want, r.want);
        EXPECT_EQ(a.Compare(want), 0) << r.base.m << "^" << r.p << " gave " << Mant(a) << "e" << a.exponent;
        EXPECT_EQ(a.sigdigits, r.wantSig) << r.base.m << "^" << r.p;
    }
    TBigFloat third;
    Set(third, {"3", 1});
    third.IntPower(-1, 10);
    EXPECT_EQ(Normal(third), "0.3333333333");
}

TEST_F(FloatIntPower, ZeroBaseGivesZero) {
    for (int p : {1, 3, 8}) {
        TBigFloat a;
        Set(a, {"0", 1});
        a.IntPower(p, 10);
        EXPECT_TRUE(a.IsZero()) << p;
        EXPECT_EQ(a.decpart.GetSign(), 0);
        EXPECT_EQ(a.sigdigits, 10);
    }
}

// Powers whose size is all in the exponent: a zero of any exponent, one and
// ten. Each is settled by the digits it has, not by the power. Text is read
// with Assign, as a user's number would be.
struct ExponentPowerCase {
    const char* name;
    const char* base;
    int32_t power;
    const char* want;  // representation afterwards, "mantissa eExponent"
};

void PrintTo(const ExponentPowerCase& c, std::ostream* os) { *os << c.name; }

class FloatIntPowerOfExponents : public FloatTestWithParam<ExponentPowerCase> {};

TEST_P(FloatIntPowerOfExponents, SettledByTheDigits) {
    const ExponentPowerCase& c = GetParam();
    const std::optional<std::string> got = floattest::RunCapped([&c] {
        TBigFloat a;
        a.Assign(std::string(c.base));
        a.IntPower(c.power, 30);
        return floattest::Repr(a) + " s" + std::to_string(a.sigdigits);
    });
    ASSERT_TRUE(got.has_value()) << "the call failed or asked for more than the cap";
    EXPECT_EQ(*got, std::string(c.want) + " s30");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatIntPowerOfExponents,
    ::testing::Values(ExponentPowerCase{"ZeroWithPlacesToBillion", "0.000", 1000000000, "0 e1"},
                      ExponentPowerCase{"ZeroWithExponentToThreeHundredMillion", "0E152", 300000000, "0 e1"},
                      ExponentPowerCase{"ZeroToTheLargestPower", "0E-2000000000", 2147483647, "0 e1"},
                      ExponentPowerCase{"ZeroToTheFirst", "0E7", 1, "0 e1"},
                      ExponentPowerCase{"OneToTheLargestPower", "1", 2147483647, "1 e1"},
                      ExponentPowerCase{"MinusOneToAnOddPower", "-1.000", 2147483647, "-1 e1"},
                      ExponentPowerCase{"TenToTwoBillion", "10", 2000000000, "1 e2000000001"},
                      ExponentPowerCase{"TenthToTwoBillion", "0.1", 2000000000, "1 e-1999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatIntPower, PowerBeyondTheExponentRangeLeavesTheReceiver) {
    // 10^2147483647 has the exponent 2147483648: the overflow error, and the
    // number is as it was.
    TBigFloat a;
    Set(a, {"10", 2, 40});
    EXPECT_THROW(a.IntPower(2147483647, 20), EIntOverflow);
    EXPECT_EQ(Mant(a), "10");
    EXPECT_EQ(a.exponent, 2);
    EXPECT_EQ(a.sigdigits, 40);
}

TEST_F(FloatIntPower, PowerZeroIsExactlyOne) {
    for (const Num& v : std::vector<Num>{{"0", 1}, {"0", 0}, {"-7", 1}, {"123", -5}, {"1", 1}}) {
        TBigFloat a;
        Set(a, v);
        a.IntPower(0, 12);
        EXPECT_EQ(Mant(a), "1") << v.m;
        EXPECT_EQ(a.exponent, 1);
        EXPECT_EQ(a.sigdigits, 12);
    }
}

TEST_F(FloatIntPower, SixteenToThe83And84AtHundredDigits) {
    for (int p : {83, 84}) {
        TBigFloat a, exact;
        Set(a, {"16", 2});
        a.IntPower(p, 100);
        ExactPower(exact, {"16", 2}, p);
        ASSERT_EQ(exact.decpart.DigitCount(), p == 83 ? 100 : 102);
        exact.RoundToPrec(100);
        EXPECT_EQ(a.Compare(exact), 0) << p;
        if (p == 84) {
            // 102 digits rounded to 100: ...447 followed by two zeros.
            EXPECT_EQ(a.exponent, 102);
            EXPECT_EQ(Mant(a).substr(Mant(a).size() - 3), "447");
        }
    }
}

TEST_F(FloatIntPower, ZeroToANegativePowerIsReported) {
    MessageRecorder rec;
    TBigFloat a;
    Set(a, {"0", 2, 20});
    a.IntPower(-3, 10);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "Can't divide by 0");
    EXPECT_EQ(Mant(a), "0");
    EXPECT_EQ(a.exponent, 2);
    EXPECT_EQ(a.sigdigits, 20);
}

TEST_F(FloatIntPower, FailuresLeaveTheReceiver) {
    TBigFloat a;
    Set(a, {"2", 1, 20});
    EXPECT_THROW(a.IntPower(INT32_MIN, 10), EIntOverflow);
    EXPECT_THROW(a.IntPower(3, 65530), ERangeError);  // squares at 65538 digits
    EXPECT_THROW(a.IntPower(-1, 65533), ERangeError); // reciprocal at 65537 digits
    EXPECT_THROW(a.IntPower(1, -1), ERangeError);
    EXPECT_EQ(Mant(a), "2");
    EXPECT_EQ(a.exponent, 1);
    EXPECT_EQ(a.sigdigits, 20);
}

// ---- What the keypad converter relies on ------------------------------------

TEST_F(ConverterProperty, IntPowerIsExactForWholeResultsWithinPrecision) {
    // The base raised at 100 digits to every power of at most 100 digits
    // matches repeated exact products, and cut to its whole part it is written
    // as plain digits.
    for (const char* base : {"2", "8", "10", "16"}) {
        const Num b{base, static_cast<int32_t>(std::string(base).size())};
        for (int k = 1;; ++k) {
            TBigFloat a, exact;
            ExactPower(exact, b, k);
            if (exact.exponent > 100) break;
            Set(a, b);
            a.IntPower(k, 100);
            ASSERT_EQ(a.Compare(exact), 0) << base << "^" << k;
            a.Trunc(0);
            exact.Trunc(0);
            EXPECT_EQ(Normal(a).size(), static_cast<size_t>(exact.exponent)) << "plain digits, no point";
        }
    }
}

TEST_F(ConverterProperty, NegativePowersOfTheBasesAreExactAt260Digits) {
    // 2^-i, 8^-i and 16^-i are terminating decimals of at most 260
    // significant digits up to i = 371, 123 and 92: each result times base^i
    // is exactly 1. One step further the result is rounded.
    struct Row {
        const char* base;
        int lastExact;
    };
    for (const Row& r : std::vector<Row>{{"2", 371}, {"8", 123}, {"16", 92}, {"10", 400}}) {
        const Num b{r.base, static_cast<int32_t>(std::string(r.base).size())};
        for (int i : {1, 2, r.lastExact / 2, r.lastExact, r.lastExact + 1}) {
            TBigFloat a, exact, one;
            Set(a, b);
            a.IntPower(-i, 260);
            ExactPower(exact, b, i);
            exact.MultRaw(a);
            one.AssignOne();
            const bool isOne = exact.Compare(one) == 0;
            const bool shouldBe = i <= r.lastExact || std::string(r.base) == "10";
            EXPECT_EQ(isOne, shouldBe) << r.base << "^-" << i;
            EXPECT_EQ(a.sigdigits, 264);
        }
    }
}
