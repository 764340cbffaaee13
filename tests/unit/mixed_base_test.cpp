// Operations whose operands were made in different limb bases.
//
// SetBaseVal changes the base that new numbers get, so numbers made before
// and after it can meet in one operation; the pool of temporaries always has
// the newest base. Every such operation must give the value it gives when all
// its operands share one base, and leave each object in its own base. Each
// case makes the receiver in one base and the operands in another, then sets
// the current base (which the pool takes) and runs the operation. The
// expected values come from Python's int and decimal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "TestNames.h"
#include "float_test_support.h"
#include "integer_support.h"

namespace {

using bignum::BaseVal;
using bignum::SetBaseVal;
using bignum::TBigFloat;
using bignum::TInteger;
using bignum::testing::Dec;
using bignum::testing::IsNormal;
using IntegerTest = bignum::testing::IntegerTest;
using floattest::FloatTest;

// The limb base of the receiver, of the operands, and the current base set
// before the operation runs.
struct Bases {
    int32_t receiver, operand, current;
};
void PrintTo(const Bases& b, std::ostream* os) {
    *os << "r" << b.receiver << " o" << b.operand << " now" << b.current;
}

// A case of a table run over every base setting: the case's name and the bases.
template <class Case>
std::string CaseInBases(const std::tuple<Case, Bases>& p) {
    return std::string(std::get<0>(p).name) + " " + ::testing::PrintToString(std::get<1>(p));
}

constexpr Bases kBases[] = {
    {100000, 1000000, 1000000},  // the receiver was made before the base changed
    {1000000, 100000, 1000000},  // the operands were
    {10, 1000000, 1000000},
    {1000000, 100, 1000000},
    {1000000, 10, 10},      // the receiver has the old base, the operands the new
    {100, 1000000, 100000},  // three bases at once
};

// Puts the base back to the one the program runs with, also when a check fails.
struct RestoreBase {
    ~RestoreBase() { SetBaseVal(1000000); }
};

TInteger IntegerIn(int32_t base, const std::string& text) {
    SetBaseVal(base);
    TInteger x;
    x.Assign(text);
    return x;
}

// ---- Big integers ---------------------------------------------------------

// The operation on receiver x with operands y and z (z is a modulus or the
// remainder object); the result as text.
using IntegerOp = std::string (*)(TInteger& x, const TInteger& y, TInteger& z);

struct IntegerCase {
    const char* name;
    const char* x;
    const char* y;
    const char* z;
    IntegerOp op;
    const char* expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kA = "123456789012345678901234567890";
constexpr const char* kMinusA = "-123456789012345678901234567890";
constexpr const char* kB = "-987654321987654";
constexpr int64_t kB64 = -987654321987654;

std::string QuotientAndRemainder(const TInteger& q, const TInteger& r) { return Dec(q) + " " + Dec(r); }

const IntegerCase kIntegerCases[] = {
    {"Add", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Add(y); return Dec(x); },
     "123456789012344691246912580236"},
    {"AddToNothing", "-987654321987654", "987654321987654", "0",
     [](TInteger& x, const TInteger& y, TInteger&) { x.Add(y); return Dec(x); }, "0"},
    {"Subtract", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Subtract(y); return Dec(x); },
     "123456789012346666555556555544"},
    {"Mult", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Mult(y); return Dec(x); },
     "-121932631246761123607682112360646278604830060"},
    {"CompareGreater", kA, kB, "0",
     [](TInteger& x, const TInteger& y, TInteger&) { return std::to_string(x.Compare(y)); }, "1"},
    {"CompareEqual", kB, kB, "0",
     [](TInteger& x, const TInteger& y, TInteger&) { return std::to_string(x.Compare(y)); }, "0"},
    {"CompareLess", "-987654321987655", kB, "0",
     [](TInteger& x, const TInteger& y, TInteger&) { return std::to_string(x.Compare(y)); }, "-1"},
    {"Divide", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Divide(y); return Dec(x); },
     "-124999998748437"},
    {"Modulo", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Modulo(y); return Dec(x); },
     "535091068771092"},
    {"DivideRem", kA, kB, "0",
     [](TInteger& x, const TInteger& y, TInteger& r) { x.DivideRem(y, r); return QuotientAndRemainder(x, r); },
     "-124999998748437 535091068771092"},
    {"DivideRemFloor", kA, kB, "0",
     [](TInteger& x, const TInteger& y, TInteger& r) { x.DivideRemFloor(y, r); return QuotientAndRemainder(x, r); },
     "-124999998748438 -452563253216562"},
    {"DivideRemEuclidean", kMinusA, kB, "0",
     [](TInteger& x, const TInteger& y, TInteger& r) {
         x.DivideRemEuclidean(y, r);
         return QuotientAndRemainder(x, r);
     },
     "124999998748438 452563253216562"},
    {"Gcd", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Gcd(y); return Dec(x); }, "6"},
    {"ModPow", kA, "987654321", "1000000007000000009",
     [](TInteger& x, const TInteger& y, TInteger& m) { x.ModPow(y, m); return Dec(x); }, "681422765683443395"},
    {"InvMod", "123456789012345678901234567891", "1000000007", "0",
     [](TInteger& x, const TInteger& y, TInteger&) { x.InvMod(y); return Dec(x); }, "327137305"},
    {"Assign", kA, kB, "0", [](TInteger& x, const TInteger& y, TInteger&) { x.Assign(y); return Dec(x); }, kB},
    // The machine-integer forms meet the receiver with a pool object of the
    // current base.
    {"AddInt64", kA, "0", "0", [](TInteger& x, const TInteger&, TInteger&) { x.Add(kB64); return Dec(x); },
     "123456789012344691246912580236"},
    {"SubtractInt64", kA, "0", "0",
     [](TInteger& x, const TInteger&, TInteger&) { x.Subtract(kB64); return Dec(x); },
     "123456789012346666555556555544"},
    {"MultInt64", kA, "0", "0", [](TInteger& x, const TInteger&, TInteger&) { x.Mult(kB64); return Dec(x); },
     "-121932631246761123607682112360646278604830060"},
    {"CompareInt64", kB, "0", "0",
     [](TInteger& x, const TInteger&, TInteger&) { return std::to_string(x.Compare(kB64)); }, "0"},
    {"DivideInt64", kA, "0", "0", [](TInteger& x, const TInteger&, TInteger&) { x.Divide(kB64); return Dec(x); },
     "-124999998748437"},
    {"ModuloInt64", kA, "0", "0", [](TInteger& x, const TInteger&, TInteger&) { x.Modulo(kB64); return Dec(x); },
     "535091068771092"},
    {"GcdInt64", kA, "0", "0", [](TInteger& x, const TInteger&, TInteger&) { x.Gcd(kB64); return Dec(x); }, "6"},
};

class MixedBaseInteger : public IntegerTest,
                         public ::testing::WithParamInterface<std::tuple<IntegerCase, Bases>> {};

TEST_P(MixedBaseInteger, GivesTheValueOfOneBase) {
    const auto& [c, bases] = GetParam();
    RestoreBase restore;
    TInteger x = IntegerIn(bases.receiver, c.x);
    const TInteger y = IntegerIn(bases.operand, c.y);
    TInteger z = IntegerIn(bases.operand, c.z);
    SetBaseVal(bases.current);

    EXPECT_EQ(c.op(x, y, z), c.expected);
    // Every object keeps its own base and its normal form; the operand its value.
    EXPECT_EQ(x.GetBase(), bases.receiver);
    EXPECT_TRUE(IsNormal(x)) << Dec(x);
    EXPECT_EQ(z.GetBase(), bases.operand);
    EXPECT_TRUE(IsNormal(z)) << Dec(z);
    EXPECT_EQ(Dec(y), c.y);
    EXPECT_EQ(y.GetBase(), bases.operand);
}

INSTANTIATE_TEST_SUITE_P(Operations, MixedBaseInteger,
                         ::testing::Combine(::testing::ValuesIn(kIntegerCases), ::testing::ValuesIn(kBases)),
                         test_names::Named{&CaseInBases<IntegerCase>});

// A random value below a bound of another base is drawn in the receiver's
// base and still lies below the bound.
TEST_F(IntegerTest, RandomBelowABoundOfAnotherBase) {
    RestoreBase restore;
    for (const Bases& bases : kBases) {
        TInteger x = IntegerIn(bases.receiver, "0");
        const TInteger bound = IntegerIn(bases.operand, "1000000000000000000001");
        SetBaseVal(bases.current);
        for (int draw = 0; draw < 20; ++draw) {
            x.Random(bound);
            EXPECT_GE(x.Compare(int64_t{0}), 0) << Dec(x);
            EXPECT_LT(x.Compare(bound), 0) << Dec(x);
            EXPECT_LE(Dec(x).size(), 22u) << Dec(x);
            EXPECT_EQ(x.GetBase(), bases.receiver);
            EXPECT_TRUE(IsNormal(x)) << Dec(x);
        }
    }
}

// ---- Big floats -------------------------------------------------------------

// The value 0.d1d2...dD x 10^e of a number, written with its digits without
// trailing zeros ("0" for zero), so that equal values read the same whatever
// zeros the mantissa carries.
std::string Value(const TBigFloat& x) {
    if (x.IsZero()) return "0";
    std::string digits = floattest::Mantissa(x);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const int64_t exponent = x.exponent;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
}

struct Mantissa {
    const char* digits;
    int32_t exponent;
};

void Set(TBigFloat& x, Mantissa m) { floattest::Set(x, m.digits, m.exponent); }

using FloatOp = std::string (*)(TBigFloat& x, const TBigFloat& y);

struct FloatCase {
    const char* name;
    Mantissa x, y;
    FloatOp op;
    const char* expected;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

constexpr Mantissa kTwo{"2", 1};
constexpr Mantissa kMinus3p25{"-325", 1};
constexpr Mantissa kP{"123456789012345678", 6};    // 123456.789012345678
constexpr Mantissa kQ{"-98765432109876", -3};      // -0.00098765432109876
constexpr Mantissa kR{"1234567890123457", 6};      // 123456.7890123457
constexpr Mantissa kPWithZeros{"1234567890123456780000000", 6};
constexpr Mantissa kMinus0p008{"-8", -2};

const FloatCase kFloatCases[] = {
    {"MultSmall", kTwo, kMinus3p25, [](TBigFloat& x, const TBigFloat& y) { x.Mult(y); return Value(x); },
     "-0.65e1"},
    {"Mult", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.Mult(y); return Value(x); },
     "-0.12193263113702112370523389715928e3"},
    {"MultRaw", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.MultRaw(y); return Value(x); },
     "-0.12193263113702112370523389715928e3"},
    {"MultRounded", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.Mult(y, 10); return Value(x); },
     "-0.1219326311e3"},
    {"Add", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.Add(y); return Value(x); },
     "0.12345678802469135690124e6"},
    {"Subtract", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.Subtract(y); return Value(x); },
     "0.12345678999999999909876e6"},
    {"AbsAdd", kP, kQ, [](TBigFloat& x, const TBigFloat& y) { x.AbsAdd(y); return Value(x); },
     "0.12345678999999999909876e6"},
    {"Divide", kP, kMinus0p008, [](TBigFloat& x, const TBigFloat& y) { x.Divide(y, 20); return Value(x); },
     "-0.1543209862654320975e8"},
    {"CompareLess", kP, kR, [](TBigFloat& x, const TBigFloat& y) { return std::to_string(x.Compare(y)); }, "-1"},
    {"CompareGreater", kR, kP, [](TBigFloat& x, const TBigFloat& y) { return std::to_string(x.Compare(y)); }, "1"},
    {"CompareEqual", kP, kPWithZeros,
     [](TBigFloat& x, const TBigFloat& y) { return std::to_string(x.Compare(y)); }, "0"},
    {"MaxBigFloat", kP, kR, [](TBigFloat& x, const TBigFloat& y) { x.MaxBigFloat(y); return Value(x); },
     "0.1234567890123457e6"},
    {"MinBigFloat", kR, kP, [](TBigFloat& x, const TBigFloat& y) { x.MinBigFloat(y); return Value(x); },
     "0.123456789012345678e6"},
};

class MixedBaseFloat : public FloatTest,
                       public ::testing::WithParamInterface<std::tuple<FloatCase, Bases>> {};

TEST_P(MixedBaseFloat, GivesTheValueOfOneBase) {
    const auto& [c, bases] = GetParam();
    RestoreBase restore;
    SetBaseVal(bases.receiver);
    TBigFloat x;  // a new number takes the current base
    Set(x, c.x);
    SetBaseVal(bases.operand);
    TBigFloat y;
    Set(y, c.y);
    const std::string operand = Value(y);
    SetBaseVal(bases.current);

    EXPECT_EQ(c.op(x, y), c.expected);
    EXPECT_EQ(Value(y), operand);
    EXPECT_EQ(y.decpart.GetBase(), bases.operand);
    EXPECT_EQ(x.decpart.GetBase(), bases.receiver);
    EXPECT_TRUE(IsNormal(x.decpart)) << floattest::Mantissa(x);
}

INSTANTIATE_TEST_SUITE_P(Operations, MixedBaseFloat,
                         ::testing::Combine(::testing::ValuesIn(kFloatCases), ::testing::ValuesIn(kBases)),
                         test_names::Named{&CaseInBases<FloatCase>});

// Mantissas of hundreds of limbs, whose products are split into pieces when
// both have the pool's base: in other bases the product is the one that
// operands of the pool's base give.
TEST_F(FloatTest, LongProductsInOtherBases) {
    RestoreBase restore;
    std::string p, q = "-";
    for (int i = 0; i < 250; ++i) p += "123456789";  // 375 limbs of base 10^6
    for (int i = 0; i < 240; ++i) q += "98765432";   // 320 limbs
    TBigFloat reference;
    Set(reference, Mantissa{p.c_str(), 7});
    TBigFloat operand;
    Set(operand, Mantissa{q.c_str(), -3});
    reference.MultRaw(operand);
    const std::string expected = Value(reference);
    std::vector<Bases> cases(std::begin(kBases), std::end(kBases));
    cases.push_back({100000, 100000, 1000000});  // one base, not the pool's
    for (const Bases& bases : cases) {
        SetBaseVal(bases.receiver);
        TBigFloat x;
        Set(x, Mantissa{p.c_str(), 7});
        SetBaseVal(bases.operand);
        TBigFloat y;
        Set(y, Mantissa{q.c_str(), -3});
        SetBaseVal(bases.current);
        x.MultRaw(y);
        EXPECT_EQ(Value(x), expected) << ::testing::PrintToString(bases);
        EXPECT_EQ(x.decpart.GetBase(), bases.receiver);
    }
}

}  // namespace
