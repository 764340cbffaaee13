// Sums, products, reciprocals, quotients, comparison and rounding of TBigFloat,
// and the properties the keypad converter builds on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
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
class FloatCompare : public FloatTest {};
class ConverterProperty : public FloatTest {};
class FloatDivide : public FloatTest {};
class FloatProduct : public FloatTest {};
class FloatReciprocal : public FloatTest {};
class FloatRound : public FloatTest {};
class FloatSum : public FloatTest {};

namespace {

// Whole number 10^k - 1 (k nines) as mantissa text.
std::string Nines(int k) { return std::string(static_cast<size_t>(k), '9'); }

}  // namespace

// ---- Add and Subtract ---------------------------------------------------

struct SumCase {
    const char* name;
    Num a, b;
    bool subtract;
    std::string wantM;
    int32_t wantE;
    std::string wantOperandM;  // the operand's mantissa afterwards (it never changes)
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class FloatSumTable : public FloatTestWithParam<SumCase> {};

TEST_P(FloatSumTable, ExactSumWithWindowRules) {
    const SumCase& c = GetParam();
    TBigFloat a, b;
    Set(a, c.a);
    Set(b, c.b);
    if (c.subtract)
        a.Subtract(b);
    else
        a.Add(b);
    EXPECT_EQ(Mant(a), c.wantM);
    EXPECT_EQ(a.exponent, c.wantE);
    EXPECT_EQ(a.sigdigits, c.a.sig) << "a sum never changes the precision setting";
    EXPECT_EQ(Mant(b), c.wantOperandM);
    EXPECT_EQ(b.exponent, c.b.e);
    if (c.wantM == "0") {
        EXPECT_EQ(a.decpart.GetSign(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatSumTable,
    ::testing::Values(
        SumCase{"OneAndTenToMinus16Exact", {"1", 1}, {"1", -15}, false, "10000000000000001", 1, "1"},
        SumCase{"TenToMinus17PassedOver", {"1", 1}, {"1", -16}, false, "1", 1, "1"},
        SumCase{"ReceiverBelowOperandTakesIt", {"1", -16}, {"1", 1}, false, "1", 1, "1"},
        SumCase{"HalvesKeepOnePlace", {"15", 1}, {"15", 1}, false, "30", 1, "15"},
        SumCase{"WholeNumbers", {"15", 2}, {"15", 2}, false, "30", 2, "15"},
        SumCase{"OperandKeepsShorterMantissa", {"1", 3}, {"1", 4}, false, "11", 4, "1"},
        SumCase{"OperandGetsNoPlacesAfterPoint", {"15", 1}, {"2", 1}, false, "35", 1, "2"},
        SumCase{"FiveMinusFive", {"5", 1}, {"5", 1}, true, "0", 0, "5"},
        SumCase{"HalfMinusHalf", {"5", 0}, {"5", 0}, true, "0", -1, "5"},
        SumCase{"HundredMinusHundred", {"1", 3}, {"1", 3}, true, "0", 2, "1"},
        SumCase{"ZeroPassesOverTinyOperand", {"0", 1}, {"5", -19}, false, "0", 1, "5"},
        SumCase{"TinyReceiverTakesZero", {"5", -19}, {"0", 1}, false, "0", 1, "0"},
        SumCase{"TinyReceiverTakesZeroExponent0", {"5", -19}, {"0", 0}, false, "0", 0, "0"},
        SumCase{"SignsMixed", {"-3", 1}, {"125", 1}, false, "-175", 1, "125"},
        SumCase{"SubtractNegative", {"3", 1}, {"-125", 1}, true, "425", 1, "-125"},
        SumCase{"CarryIntoNewDigit", {"9999999999999", 12}, {"1", 0}, false, "10000000000000", 13, "1"},
        SumCase{"SmallOperandJustInsideWindow", {"999999999999", 12}, {"1", -3}, false, "9999999999990001", 12, "1"},
        SumCase{"WindowEdgeStillAdded", {"1", 1}, {"1", -15, 16}, false, "10000000000000001", 1, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatSum, SubtractingItselfGivesZeroNotTwice) {
    const std::vector<Num> values = {{"5", 1}, {"5", 0}, {"12345", 3}, {"-7", 1}, {"1", 3}, {"0", 1}};
    for (const Num& v : values) {
        TBigFloat x, y;
        Set(x, v);
        Set(y, v);
        x.Subtract(x);
        TBigFloat z;
        z.Assign(y);
        y.Subtract(z);  // an equal but separate operand
        EXPECT_EQ(Mant(x), "0") << v.m;
        EXPECT_EQ(x.decpart.GetSign(), 0) << v.m;
        EXPECT_EQ(x.exponent, y.exponent) << v.m;
        EXPECT_EQ(x.sigdigits, v.sig);
    }
    TBigFloat five;
    Set(five, {"5", 1});
    five.Subtract(five);
    EXPECT_EQ(Normal(five), "0.0");
}

struct IntSumCase {
    Num a;
    int64_t b;
    bool subtract;
    Num want;
};

TEST_F(FloatSum, SixtyFourBitOperandUsesReceiverPrecision) {
    const std::vector<IntSumCase> cases = {
        // 10^-20 at precision 1000, plus 1: exact, not swallowed.
        {{"1", -19, 1000}, 1, false, {"100000000000000000001", 1, 1000}},
        {{"1", -19, 1000}, 1, true, {"-99999999999999999999", 0, 1000}},
        {{"25", 1}, -7, false, {"-45", 1}},
        {{"25", 1}, -7, true, {"95", 1}},
        {{"5", 1, 20}, INT64_MAX, false, {"9223372036854775812", 19, 20}},
        // At precision 16 the receiver 5 lies below the operand's window.
        {{"5", 1}, INT64_MAX, false, {"9223372036854775807", 19}},
        // At the default precision a number far below 1 still meets 0 as the
        // early rule says: it takes the operand's value.
        {{"1", -17}, 0, false, {"0", 0}},
    };
    for (const IntSumCase& c : cases) {
        TBigFloat a;
        Set(a, c.a);
        if (c.subtract)
            a.Subtract(c.b);
        else
            a.Add(c.b);
        EXPECT_EQ(Mant(a), c.want.m) << c.a.m << " " << c.b;
        EXPECT_EQ(a.exponent, c.want.e) << c.a.m << " " << c.b;
        EXPECT_EQ(a.sigdigits, c.want.sig);
    }
}

TEST_F(FloatSum, OperandKeepsItsSignWhenSubtractFails) {
    // Ten digits at an exponent near the bottom of the range: the places after
    // the point no longer fit 32 bits and the sum raises. The operand, negated
    // for the subtraction, must have its own sign again.
    TBigFloat a, b;
    Set(a, {"1", INT32_MIN + 5});
    Set(b, {"-1234567890", INT32_MIN + 5});
    EXPECT_THROW(a.Subtract(b), EIntOverflow);
    EXPECT_EQ(Mant(b), "-1234567890");
}

struct AbsAddCase {
    Num a, b;
    Num want;
    int32_t wantSign;
};

TEST_F(FloatSum, AbsAddKeepsReceiverSignAndEndsAtProperZero) {
    const std::vector<AbsAddCase> cases = {
        {{"-3", 1}, {"4", 1}, {"-7", 1}, -1},
        {{"3", 1}, {"-4", 1}, {"7", 1}, 1},
        {{"0", 1}, {"-4", 1}, {"4", 1}, 1},
        {{"0", 1}, {"0", 1}, {"0", 1}, 0},
        // The receiver lies below the zero operand's window and takes it: the
        // result is zero, and a zero has no sign.
        {{"5", -19}, {"0", 1}, {"0", 1}, 0},
        {{"-5", -19}, {"0", 1}, {"0", 1}, 0},
    };
    for (const AbsAddCase& c : cases) {
        TBigFloat a, b;
        Set(a, c.a);
        Set(b, c.b);
        a.AbsAdd(b);
        EXPECT_EQ(Mant(a), c.want.m) << c.a.m << " " << c.b.m;
        EXPECT_EQ(a.exponent, c.want.e) << c.a.m << " " << c.b.m;
        EXPECT_EQ(a.decpart.GetSign(), c.wantSign) << c.a.m << " " << c.b.m;
        EXPECT_EQ(Mant(b), c.b.m) << "the operand keeps its sign";
    }
}

// ---- Products ---------------------------------------------------------------

struct ProductCase {
    const char* name;
    Num a, b;
    std::string wantM;
    int32_t wantE;
    const char* wantText;
};

class FloatProductTable : public FloatTestWithParam<ProductCase> {};

TEST_P(FloatProductTable, MantissaExponentAndText) {
    const ProductCase& c = GetParam();
    TBigFloat a, b;
    Set(a, c.a);
    Set(b, c.b);
    a.Mult(b);
    EXPECT_EQ(Mant(a), c.wantM);
    EXPECT_EQ(a.exponent, c.wantE);
    EXPECT_EQ(Normal(a), c.wantText);
    EXPECT_EQ(a.sigdigits, c.a.sig);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatProductTable,
    ::testing::Values(ProductCase{"Halves", {"5", 0}, {"5", 0}, "25", 0, "0.25"},
                      ProductCase{"TwoTimesFive", {"2", 1}, {"5", 1}, "10", 2, "10"},
                      ProductCase{"ZeroTimesHundred", {"0", 1}, {"1", 3}, "0", 3, "000"},
                      ProductCase{"NegativeTimesPositive", {"-15", 1}, {"4", 1}, "-60", 1, "-6.0"},
                      ProductCase{"SmallExponents", {"3", -5}, {"3", -7}, "9", -13, "0.00000000000009"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatProduct, CapDropsWholeLowLimbsOnlyBeyondTwicePrecisionPlus22) {
    struct Row {
        int da, db;      // digits of the two all-nines factors
        int sig;
        int wantDigits;  // digits the product keeps
    };
    const std::vector<Row> rows = {
        {27, 28, 16, 55},    // 55 digits: whole
        {30, 30, 16, 54},    // 60 digits: one limb dropped
        {61, 61, 50, 122},   // exactly 2 * 50 + 22: whole
        {64, 64, 50, 122},   // 128 digits: one limb dropped
        {100, 100, 16, 56},  // 200 digits: 24 limbs dropped, 56 digits stay
    };
    for (const Row& r : rows) {
        TBigFloat a, b, exact;
        Set(a, {Nines(r.da), 3, r.sig});
        Set(b, {Nines(r.db), -2});
        exact.Assign(a);
        exact.MultRaw(b);
        a.Mult(b);
        const std::string full = Mant(exact);
        EXPECT_EQ(Mant(a), full.substr(0, static_cast<size_t>(r.wantDigits))) << r.da << "x" << r.db;
        EXPECT_EQ(a.exponent, exact.exponent);
        EXPECT_EQ(a.sigdigits, r.sig);
    }
}

TEST_F(FloatProduct, LongProductsMatchTheSchoolbookProduct) {
    // Long mantissas are multiplied by splitting; every digit must agree with
    // the big integers' schoolbook product, also for lopsided operands, long
    // carry chains (all nines) and runs of zero limbs.
    std::mt19937 gen(7);
    auto randomDigits = [&](int n) {
        std::string s(static_cast<size_t>(n), '0');
        for (char& c : s) c = static_cast<char>('0' + gen() % 10);
        s[0] = static_cast<char>('1' + gen() % 9);
        return s;
    };
    auto sparse = [](int n) { return "1" + std::string(static_cast<size_t>(n - 2), '0') + "7"; };
    struct Row {
        std::string a, b;
    };
    const std::vector<Row> rows = {
        {randomDigits(288), randomDigits(288)},   {randomDigits(300), randomDigits(2000)},
        {randomDigits(1000), randomDigits(1001)}, {randomDigits(2058), randomDigits(2058)},
        {randomDigits(6000), randomDigits(5999)}, {randomDigits(12000), randomDigits(700)},
        {Nines(3000), Nines(3000)},               {Nines(2001), randomDigits(1500)},
        {sparse(2500), randomDigits(2400)},       {sparse(4000), sparse(3900)},
    };
    for (const Row& r : rows) {
        TBigFloat a, b;
        Set(a, {r.a, 1});
        Set(b, {"-" + r.b, 1});
        TInteger ref(0), rb(0);
        ref.Assign(r.a);
        rb.Assign("-" + r.b);
        ref.Mult(rb);
        a.MultRaw(b);
        EXPECT_EQ(Mant(a), ref.ConvertToDecimalString(false)) << r.a.size() << "x" << r.b.size();

        TBigFloat sq;
        Set(sq, {r.b, 1});
        TInteger refSq(0);
        refSq.Assign(r.b);
        refSq.Square();
        sq.MultRaw(sq);
        EXPECT_EQ(Mant(sq), refSq.ConvertToDecimalString(false)) << r.b.size() << " squared";
    }
}

TEST_F(FloatProduct, OperandMayBeTheReceiver) {
    std::mt19937 gen(11);
    for (int digits : {7, 100, 2500}) {
        std::string m(static_cast<size_t>(digits), '0');
        for (char& c : m) c = static_cast<char>('1' + gen() % 9);
        TBigFloat x, copy, ref;
        Set(x, {"-" + m, 3, 40});
        Set(copy, {"-" + m, 3, 40});
        ref.Assign(x);
        ref.MultRaw(copy);
        x.MultRaw(x);
        EXPECT_EQ(Mant(x), Mant(ref)) << digits;
        EXPECT_EQ(x.exponent, ref.exponent) << digits;
        EXPECT_EQ(x.decpart.GetSign(), 1);
        // With the cap as well.
        Set(x, {"-" + m, 3, 40});
        ref.Assign(copy);
        ref.Mult(copy);
        x.Mult(x);
        EXPECT_EQ(Mant(x), Mant(ref)) << digits;
        EXPECT_EQ(x.exponent, ref.exponent) << digits;
    }
}

TEST_F(FloatProduct, RoundedProductHalfAwayFromZero) {
    struct Row {
        Num a, b;
        int maxSig;
        std::string wantM;
        int32_t wantE;
        int wantSig;
    };
    const std::vector<Row> rows = {
        {{"1235", 1}, {"1", 1}, 3, "124", 1, 16},
        {{"-1235", 1}, {"1", 1}, 3, "-124", 1, 16},
        {{"1234", 1, 2}, {"1", 1}, 3, "123", 1, 3},
        {{"9995", 1, 2}, {"1", 1}, 3, "1000", 2, 3},
        {{"25", 0}, {"25", 0}, 1, "6", -1, 16},
    };
    for (const Row& r : rows) {
        TBigFloat a, b;
        Set(a, r.a);
        Set(b, r.b);
        a.Mult(b, r.maxSig);
        EXPECT_EQ(Mant(a), r.wantM) << r.a.m;
        EXPECT_EQ(a.exponent, r.wantE) << r.a.m;
        EXPECT_EQ(a.sigdigits, r.wantSig) << r.a.m;
    }
}

TEST_F(FloatProduct, IntegerFactors) {
    TBigFloat a;
    Set(a, {"15", 1});
    a.Mult(TInteger(-4));
    EXPECT_EQ(Mant(a), "-60");
    EXPECT_EQ(a.exponent, 1);
    Set(a, {"15", 0});
    a.Mult(int64_t{1000000});
    EXPECT_EQ(Mant(a), "15000000");
    EXPECT_EQ(a.exponent, 6);
    EXPECT_EQ(Normal(a), "150000.0");
    Set(a, {"15", 0});
    a.Mult(int64_t{0});
    EXPECT_EQ(a.decpart.GetSign(), 0);
}

TEST_F(FloatProduct, SquareRaisesPrecisionAndCapsAtIt) {
    TBigFloat a, exact;
    Set(a, {"15", 1, 5});
    a.Square(10);
    EXPECT_EQ(Mant(a), "225");
    EXPECT_EQ(a.exponent, 1);
    EXPECT_EQ(a.sigdigits, 10);

    Set(a, {Nines(40), 0, 50});
    exact.Assign(a);
    exact.MultRaw(exact);
    a.Square(16);  // 80 digits, capped at 2 * 16 + 22: four limbs dropped
    EXPECT_EQ(Mant(a), Mant(exact).substr(0, 56));
    EXPECT_EQ(a.exponent, exact.exponent);
    EXPECT_EQ(a.sigdigits, 50) << "the setting is never lowered";
}

TEST_F(FloatProduct, NegativePrecisionIsARangeError) {
    TBigFloat a, b;
    Set(a, {"15", 1});
    Set(b, {"3", 1});
    EXPECT_THROW(a.Mult(b, -1), ERangeError);
    EXPECT_THROW(a.Square(-1), ERangeError);
    EXPECT_THROW(a.Mult(b, 65536), ERangeError);
    EXPECT_EQ(Mant(a), "15");
    EXPECT_EQ(a.exponent, 1);
    EXPECT_EQ(a.sigdigits, 16);
}

// ---- Reciprocal and Divide ----------------------------------------------

TEST_F(FloatReciprocal, RoundsToFourMoreDigits) {
    struct Row {
        Num a;
        int maxSig;
        const char* wantM;
        int32_t wantE;
    };
    const std::vector<Row> rows = {
        {{"3", 1}, 10, "33333333333333", 0},
        {{"-4", 1}, 10, "-25000000000000", 0},
        {{"7", 1}, 2, "142857", 0},
        {{"15", 1}, 20, "666666666666666666666667", 0},
        {{"-6", -3}, 1, "-16667", 4},
    };
    for (const Row& r : rows) {
        TBigFloat a;
        Set(a, r.a);
        a.Reciprocal(r.maxSig);
        EXPECT_EQ(Mant(a), r.wantM) << r.a.m;
        EXPECT_EQ(a.exponent, r.wantE) << r.a.m;
        EXPECT_EQ(a.sigdigits, r.maxSig + 4);
    }
}

TEST_F(FloatReciprocal, ExactForPowersOfTenAndShortInverses) {
    // x times its reciprocal is exactly 1 when 1/x is a short decimal.
    const std::vector<Num> values = {{"1", 1}, {"1", 4}, {"1", -6}, {"-2", 1}, {"8", 1}, {"16", 2}, {"25", -1}};
    TBigFloat one;
    one.AssignOne();
    for (const Num& v : values) {
        for (int maxSig : {1, 10, 100}) {
            TBigFloat r, back;
            Set(r, v);
            r.Reciprocal(maxSig);
            Set(back, v);
            back.MultRaw(r);
            back.AbsoluteValue();
            EXPECT_EQ(back.Compare(one), 0) << v.m << "e" << v.e << " at " << maxSig;
            EXPECT_EQ(r.decpart.GetSign(), v.m[0] == '-' ? -1 : 1);
        }
    }
}

TEST_F(FloatReciprocal, OfZeroReportsAndKeepsTheNumber) {
    MessageRecorder rec;
    TBigFloat a;
    Set(a, {"0", 3, 20});
    a.Reciprocal(10);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "Can't divide by 0");
    EXPECT_EQ(Mant(a), "0");
    EXPECT_EQ(a.exponent, 3);
    EXPECT_EQ(a.sigdigits, 20);
}

TEST_F(FloatDivide, QuotientIsNotRounded) {
    struct Row {
        Num a, b;
        int maxSig;
        std::string wantM;
        int32_t wantE;
        const char* wantText;
    };
    const std::vector<Row> rows = {
        {{"1", 1}, {"3", 1}, 10, "33333333333333", 0, "0.3333333333"},
        {{"2", 1}, {"3", 1}, 10, "66666666666666", 0, "0.6666666666"},
        {{"1", 3}, {"8", 1}, 4, "12500000", 2, "12.5"},
        {{"-9", 1}, {"2", 1}, 3, "-45000000", 1, "-4.5"},
    };
    for (const Row& r : rows) {
        TBigFloat a, b;
        Set(a, r.a);
        Set(b, r.b);
        a.Divide(b, r.maxSig);
        EXPECT_EQ(Mant(a), r.wantM) << r.a.m << "/" << r.b.m;
        EXPECT_EQ(a.exponent, r.wantE);
        EXPECT_EQ(a.sigdigits, r.maxSig);
        EXPECT_EQ(Normal(a), r.wantText);
        EXPECT_EQ(Mant(b), r.b.m) << "the divisor keeps its value";
    }
}

TEST_F(FloatDivide, ByZeroReportsAndZeroDividendStays) {
    MessageRecorder rec;
    TBigFloat a, zero;
    Set(a, {"123", 2});
    Set(zero, {"0", 1});
    a.Divide(zero, 10);
    a.Divide(TInteger(0), 10);
    a.Divide(int64_t{0}, 10);
    EXPECT_EQ(rec.messages, std::vector<std::string>(3, "Can't divide by 0"));
    EXPECT_EQ(Mant(a), "123");
    EXPECT_EQ(a.exponent, 2);

    TBigFloat z, seven;
    Set(z, {"0", -2, 30});
    Set(seven, {"7", 1});
    z.Divide(seven, 10);
    EXPECT_EQ(Mant(z), "0");
    EXPECT_EQ(z.exponent, -2);
    EXPECT_EQ(z.sigdigits, 30);
    EXPECT_EQ(rec.messages.size(), 3u);
}

TEST_F(FloatDivide, IntegerDivisors) {
    TBigFloat a;
    Set(a, {"1", 3});
    a.Divide(TInteger(8), 4);
    EXPECT_EQ(Normal(a), "12.5");
    EXPECT_EQ(a.sigdigits, 4);
    Set(a, {"1", 3});
    a.Divide(int64_t{-16}, 4);
    EXPECT_EQ(Normal(a), "-6.25");
    EXPECT_EQ(a.sigdigits, 4);
}

// ---- Compare, IsZero, MaxBigFloat, MinBigFloat -----------------------------

struct CompareCase {
    Num a, b;
    int32_t want;
};

TEST_F(FloatCompare, OrderOfValues) {
    const std::vector<CompareCase> cases = {
        {{"1", 1}, {"2", 1}, -1},           {{"-1", 1}, {"-2", 1}, 1},
        {{"5", 1}, {"-7", 1}, 1},           {{"0", 0}, {"0", 1}, 0},
        {{"5", 0}, {"50", 0}, 0},           {{"123", 3}, {"1230001", 3}, -1},
        {{"-5", 1}, {"-50", 2}, 1},         {{"0", 5}, {"-1", -20}, 1},
        {{"1000001", 1}, {"1", 1}, 1},      {{"1", 1}, {"1000000000000", 1}, 0},
        {{"1234567", 7}, {"1234568", 7}, -1}, {{"999999", 6}, {"1", 7}, -1},
    };
    for (const CompareCase& c : cases) {
        TBigFloat a, b;
        Set(a, c.a);
        Set(b, c.b);
        EXPECT_EQ(a.Compare(b), c.want) << c.a.m << "e" << c.a.e << " vs " << c.b.m << "e" << c.b.e;
        EXPECT_EQ(b.Compare(a), -c.want) << c.b.m << " vs " << c.a.m;
        EXPECT_EQ(a.Compare(a), 0);
    }
}

TEST_F(FloatCompare, LinesUpTheShorterTopLimbWithoutChangingEither) {
    // 0.5 held as 5 and as 50: equal, and both keep their mantissas.
    TBigFloat a, b;
    Set(a, {"5", 0});
    Set(b, {"50", 0});
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(Mant(a), "5");
    EXPECT_EQ(Mant(b), "50");
    Set(a, {"1234567", 0});  // limbs 234567 and 1: a top limb of one digit
    Set(b, {"123", 0});
    EXPECT_EQ(a.Compare(b), 1);
    EXPECT_EQ(b.Compare(a), -1);
    EXPECT_EQ(Mant(a), "1234567");
    EXPECT_EQ(Mant(b), "123");
    EXPECT_EQ(a.exponent, 0);
}

// Sums, comparisons and the larger/smaller take const operands: a const
// number can be passed, and it keeps its representation, not only its value.
TEST_F(FloatCompare, ConstOperandsKeepTheirRepresentation) {
    TBigFloat stored;
    Set(stored, {"-25", 1});  // -2.5: fewer places than the receivers below
    const TBigFloat& operand = stored;
    struct Row {
        const char* op;
        const char* want;  // the receiver 1.125 afterwards
    };
    const std::vector<Row> rows = {{"Add", "-1375 e1"},       {"Subtract", "3625 e1"}, {"AbsAdd", "3625 e1"},
                                   {"MaxBigFloat", "1125 e1"}, {"MinBigFloat", "-25 e1"}};
    for (const Row& r : rows) {
        TBigFloat x;
        Set(x, {"1125", 1});
        const std::string op = r.op;
        if (op == "Add") x.Add(operand);
        if (op == "Subtract") x.Subtract(operand);
        if (op == "AbsAdd") x.AbsAdd(operand);
        if (op == "MaxBigFloat") x.MaxBigFloat(operand);
        if (op == "MinBigFloat") x.MinBigFloat(operand);
        EXPECT_EQ(floattest::Repr(x), r.want) << r.op;
        EXPECT_EQ(floattest::Repr(operand), "-25 e1") << r.op;
    }
    const TBigFloat& receiver = stored;
    TBigFloat other;
    Set(other, {"-2500", 1});
    EXPECT_EQ(receiver.Compare(other), 0);
    EXPECT_EQ(floattest::Repr(receiver), "-25 e1");
    EXPECT_EQ(floattest::Repr(other), "-2500 e1");
}

TEST_F(FloatCompare, IsZeroMaxAndMin) {
    TBigFloat a, b, z;
    Set(z, {"0", 7});
    EXPECT_TRUE(z.IsZero());
    Set(a, {"-5", 1, 20});
    EXPECT_FALSE(a.IsZero());
    Set(b, {"-5", 2, 30});
    a.MaxBigFloat(b);
    EXPECT_EQ(a.exponent, 1);
    EXPECT_EQ(a.sigdigits, 20);
    a.MinBigFloat(b);
    EXPECT_EQ(Mant(a), "-5");
    EXPECT_EQ(a.exponent, 2);
    EXPECT_EQ(a.sigdigits, 30) << "takes the operand whole";
    TBigFloat tie;
    Set(tie, {"-50", 2, 5});
    a.MaxBigFloat(tie);
    EXPECT_EQ(a.sigdigits, 30) << "a tie keeps the receiver";
}

// ---- Round ----------------------------------------------------------------

TEST_F(FloatRound, HalfAwayFromZeroAtDecimals) {
    struct Row {
        Num a;
        int32_t x;
        const char* want;
    };
    const std::vector<Row> rows = {
        {{"25", 1}, 0, "3"},
        {{"-25", 1}, 0, "-3"},
        {{"1234", 1}, 2, "1.23"},
        {{"1235", 1}, 2, "1.24"},
        {{"996", 1}, 1, "10.0"},
        {{"4", 0}, 0, "0"},
        {{"123456", 3}, -2, "100"},
        {{"15", 1}, 5, "1.5"},
    };
    for (const Row& r : rows) {
        TBigFloat a;
        Set(a, r.a);
        a.Round(r.x);
        EXPECT_EQ(Normal(a), r.want) << r.a.m << " at " << r.x;
        EXPECT_EQ(a.sigdigits, r.a.sig);
    }
    // 20 integer digits and 5 decimals at precision 16: the half still
    // decides, the number is not just truncated.
    TBigFloat big;
    Set(big, {"1234567890123456789012345", 20, 16});
    big.Round(0);
    EXPECT_EQ(Mant(big), "12345678901234567890");
    Set(big, {"1234567890123456789062345", 20, 16});
    big.Round(0);
    EXPECT_EQ(Mant(big), "12345678901234567891");
    Set(big, {"-1234567890123456789052345", 20, 16});
    big.Round(0);
    EXPECT_EQ(Mant(big), "-12345678901234567891");
}

// Rounding at a place far from the number's digits costs what its digits
// cost: a place below the last digit keeps the value, a place more than one
// above the leading digit gives 0, and 0.5 units of the place just above the
// leading digit round up to one unit. Expected values follow from
// Decimal.quantize with ROUND_HALF_UP on value M * 10^(E - digits).
struct FarRoundCase {
    const char* name;
    Num a;
    int32_t x;
    const char* want;  // representation afterwards, "mantissa eExponent"
};

void PrintTo(const FarRoundCase& c, std::ostream* os) { *os << c.name; }

class FloatRoundFarPlaces : public FloatTestWithParam<FarRoundCase> {};

TEST_P(FloatRoundFarPlaces, CostFollowsTheDigits) {
    const FarRoundCase& c = GetParam();
    const std::optional<std::string> got = floattest::RunCapped([&c] {
        TBigFloat a;
        Set(a, c.a);
        a.Round(c.x);
        return floattest::Repr(a) + " s" + std::to_string(a.sigdigits);
    });
    ASSERT_TRUE(got.has_value()) << "the call failed or asked for more than the cap";
    EXPECT_EQ(*got, std::string(c.want) + " s" + std::to_string(c.a.sig));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatRoundFarPlaces,
    ::testing::Values(
        // 7.1 keeps every digit at 2e9 places: unchanged, not written out.
        FarRoundCase{"KeepsEveryDigit", {"71", 1}, 2000000000, "71 e1"},
        FarRoundCase{"NegativeKeepsEveryDigit", {"-71", 1}, 2000000000, "-71 e1"},
        // 7.1 to a multiple of 10^2000000000: 0.
        FarRoundCase{"DropsEveryDigit", {"71", 1}, -2000000000, "0 e1"},
        FarRoundCase{"NegativeDropsEveryDigit", {"-71", 1}, -2000000000, "0 e1"},
        // 0.7109 * 10^2147483488 has no digit below the units place.
        FarRoundCase{"HugeExponentToUnits", {"7109", 2147483488}, 0, "7109 e2147483488"},
        FarRoundCase{"PlacesBeyondTheExponentRange", {"7109", 2147483488}, 2147483647, "7109 e2147483488"},
        FarRoundCase{"TinyToUnits", {"7109", -2147483000}, 0, "0 e1"},
        // 0.5 * 10^-1999999999 to 1999999999 places is half a unit: one unit.
        FarRoundCase{"HalfUnitJustAboveRoundsUp", {"5", -1999999999}, 1999999999, "1 e-1999999998"},
        FarRoundCase{"LessThanHalfUnitJustAbove", {"-4999", -1999999999}, 1999999999, "0 e1"},
        // A cut among the digits at a huge exponent.
        FarRoundCase{"CutAmongDigitsAtHugeExponent", {"123456789", 2000000000}, -1999999996, "1235 e2000000000"},
        // Within the precision setting the kept places are written out, as
        // the exact sum with the half leaves them.
        FarRoundCase{"PlacesWithinPrecisionWrittenOut", {"7", 1}, 3, "7000 e1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the keypad converter relies on ------------------------------------

// Horner accumulation of whole numbers, as the converter reads its input: sums
// and products stay exact while the number fits the precision setting.
TEST_F(ConverterProperty, AddAndSubtractAreExactForWholeNumbers) {
    const std::string digits = "9876543210987654321098765432109876543210987654321098765432109876543210";
    TBigFloat acc, ten, d;
    acc.SetSigDigits(100);
    acc.AssignZero();
    ten.Assign(int64_t{10});
    for (char c : digits) {
        acc.Mult(ten);
        d.Assign(int64_t{c - '0'});
        acc.Add(d);
    }
    acc.Trunc(0);
    EXPECT_EQ(Normal(acc), digits);
    for (char c : std::string(digits.rbegin(), digits.rend())) {
        d.Assign(int64_t{c - '0'});
        acc.Subtract(d);
        acc.Divide(ten, 2 * 70);
        acc.RoundToPrec(70);
        acc.Trunc(0);
    }
    EXPECT_TRUE(acc.IsZero());
}

TEST_F(ConverterProperty, AddIgnoresOnlyAddendsBelowTheWindow) {
    // Receiver 1 at precision p: an addend whose leading digit lies p places
    // below is kept, one more place down it is ignored; a receiver lying below
    // the addend's window takes the addend's value and keeps its own setting.
    for (int p : {16, 100, 260}) {
        TBigFloat one, kept, ignored;
        one.SetSigDigits(p);
        one.AssignOne();
        TBigFloat x;
        x.Assign(one);
        Set(kept, {"1", 1 - p});
        x.Add(kept);
        EXPECT_EQ(Mant(x), "1" + std::string(static_cast<size_t>(p - 1), '0') + "1") << p;
        x.Assign(one);
        Set(ignored, {"1", -p});
        x.Add(ignored);
        EXPECT_EQ(Mant(x), "1") << p;
        x.Assign(ignored);
        x.SetSigDigits(p);
        x.Add(one);
        EXPECT_EQ(Mant(x), "1");
        EXPECT_EQ(x.exponent, 1);
        EXPECT_EQ(x.sigdigits, p);
    }
}

TEST_F(ConverterProperty, MultIsExactWithinItsCap) {
    // Whole numbers of up to 2 * sigdigits + 22 digits are exact products.
    for (int sig : {16, 100, 260}) {
        const int total = 2 * sig + 22;
        const std::string left = "7" + Nines(total / 2 - 1);
        const std::string right = "3" + std::string(static_cast<size_t>(total - total / 2 - 1), '1');
        TBigFloat a, b;
        Set(a, {left, static_cast<int32_t>(left.size()), sig});
        Set(b, {right, static_cast<int32_t>(right.size())});
        TInteger exact(0);
        exact.Assign(left);
        TInteger r(0);
        r.Assign(right);
        exact.Mult(r);
        a.Mult(b);
        ASSERT_EQ(a.decpart.DigitCount(), total) << sig;
        EXPECT_EQ(Mant(a), exact.ConvertToDecimalString(false)) << sig;
        EXPECT_EQ(a.exponent, total);
    }
}

TEST_F(ConverterProperty, DivideIsExactForTheBases) {
    // x / base * base gives x back exactly; the quotient's integer part and
    // the remainder are those of whole-number division.
    const std::vector<std::string> dividends = {"1", "15", "255", "1000000", "98765432109876543210",
                                                "123456789012345678901234567890123456789"};
    for (int64_t base : {2, 8, 10, 16}) {
        for (const std::string& x : dividends) {
            const int maxSig = 2 * static_cast<int>(x.size());
            TBigFloat q, back, baseF, orig;
            Set(orig, {x, static_cast<int32_t>(x.size()), 100});
            q.Assign(orig);
            baseF.Assign(base);
            q.Divide(baseF, maxSig);
            back.Assign(q);
            back.MultRaw(baseF);
            EXPECT_EQ(back.Compare(orig), 0) << x << "/" << base;

            // The converter's next steps: round, cut to the whole part, text.
            q.RoundToPrec(maxSig);
            q.Trunc(0);
            const std::string text = Normal(q);
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
            TBigFloat rem;
            rem.Assign(q);
            rem.Mult(baseF);
            rem.Negate();
            rem.Add(orig);  // x - base * floor(x / base)
            TBigFloat zero, top;
            zero.Assign(int64_t{0});
            top.Assign(base);
            EXPECT_GE(rem.Compare(zero), 0) << x << "/" << base;
            EXPECT_LT(rem.Compare(top), 0) << x << "/" << base;
        }
    }
}

TEST_F(ConverterProperty, TruncZeroAndTextOfWholeNumbers) {
    struct Row {
        Num a;
        const char* want;
    };
    const std::vector<Row> rows = {
        {{"125", 2}, "12"}, {{"15", 1}, "1"}, {{"9", 0}, "0"}, {{"1", 3}, "100"}, {{"7", 1}, "7"},
        {{"123", 5}, "12300"}, {{"-98765", 3}, "-987"}, {{"1000000000000000", 16}, "1000000000000000"},
    };
    for (const Row& r : rows) {
        TBigFloat a;
        Set(a, r.a);
        a.Trunc(0);
        EXPECT_EQ(Normal(a), r.want) << r.a.m;
    }
}
