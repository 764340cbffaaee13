// Exp, Log, Log10 and Power: the roads each takes, the precision setting it
// leaves, its failures and how it grows the constant cache. The digits are
// checked in bulk against Python's decimal by tests/oracle/logexp_oracle.py;
// here the examples are checked, and values against identities.
#include <gtest/gtest.h>

#include <string>

#include "BigFloats.h"
#include "Errors.h"
#include "FloatSeries.h"
#include "logexp_apply.h"
#include "logexp_support.h"
#include "TestNames.h"

namespace bignum {
namespace {

using logexptest::Canon;
using logexptest::MantissaDigits;
using logexptest::Read;

class LogExpTest : public logexptest::FreshCacheTest {};

const std::string kExpTooBig = "EXP ERROR:  Number too big for TBigFloat!";

// |a - b| < 10^-digits * |b|, shown with both values when it fails.
::testing::AssertionResult Agree(const TBigFloat& a, const TBigFloat& b, int digits) {
    TBigFloat d;
    d.Assign(a);
    TBigFloat bb;
    bb.Assign(b);
    d.Subtract(bb);
    if (d.IsZero() || static_cast<int64_t>(d.exponent) <= static_cast<int64_t>(b.exponent) - digits)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Canon(a) << " and " << Canon(b) << " differ by " << Canon(d);
}

// x := exp, ln, log10 or pow (to the given power) of x at maxSig digits.
void Apply(TBigFloat& x, const std::string& op, int32_t maxSig, const char* power) {
    ASSERT_TRUE(logexptest::ApplyLogExp(x, op, maxSig, power ? power : "")) << "no operation " << op;
}

// ---- Examples -------------------------------------------------------------

struct Example {
    const char* name;
    const char* op;  // exp, ln, log10 or pow
    int32_t maxSig;
    const char* arg;
    const char* power;
    const char* value;
    int sigdigits;  // the setting the call leaves (the argument's own is 16)
};

class Examples : public LogExpTest, public ::testing::WithParamInterface<Example> {};

TEST_P(Examples, GiveTheValueAndSetting) {
    const Example& e = GetParam();
    TBigFloat x;
    Read(x, e.arg);
    Apply(x, e.op, e.maxSig, e.power);
    TBigFloat rounded;
    rounded.Assign(x);
    rounded.RoundToPrec(e.maxSig);
    EXPECT_EQ(Canon(rounded), Canon(e.value));
    EXPECT_EQ(x.sigdigits, e.sigdigits);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, Examples,
    ::testing::Values(
        Example{"exp_of_zero", "exp", 30, "0", "", "1", 16},
        Example{"exp_of_one", "exp", 50, "1", "", "2.7182818284590452353602874713526624977572470937000", 58},
        Example{"ln_of_one", "ln", 30, "1", "", "0", 16},
        Example{"ln_near_one", "ln", 30, "1.0005", "", "0.000499875041651047914063615583364", 30},
        Example{"ln_reduced", "ln", 40, "1000", "", "6.907755278982137052053974364053092622803", 48},
        Example{"log10_exact", "log10", 20, "1000", "", "3", 20},
        Example{"power_root", "pow", 20, "2", "0.5", "1.4142135623730950488", 20},
        Example{"power_zero", "pow", 20, "7.25", "0", "1", 20},
        Example{"power_of_one", "pow", 20, "1", "123.5", "1", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Exponential ------------------------------------------------------------

TEST_F(LogExpTest, ExpOfZeroKeepsTheSetting) {
    TBigFloat x(33);
    x.Exp(20);
    EXPECT_EQ(Canon(x), "0.1e1");
    EXPECT_EQ(x.sigdigits, 33);
}

struct ExpRoad {
    const char* arg;
    int extra;  // the setting Exp leaves is MaxSig + extra
};
void PrintTo(const ExpRoad& c, std::ostream* os) { *os << c.arg; }

class ExpRoads : public LogExpTest, public ::testing::WithParamInterface<ExpRoad> {};

TEST_P(ExpRoads, LeaveTheSettingOfTheirRoad) {
    // The series alone leaves MaxSig; the reduced road MaxSig + 8, and
    // MaxSig + 12 when the power of two it splits off is negative.
    TBigFloat x;
    Read(x, GetParam().arg);
    x.Exp(20);
    EXPECT_EQ(x.sigdigits, 20 + GetParam().extra);
}

INSTANTIATE_TEST_SUITE_P(Roads, ExpRoads,
                         ::testing::Values(ExpRoad{"0.005", 0}, ExpRoad{"-0.009", 0}, ExpRoad{"0.05", 8},
                                           ExpRoad{"1", 8}, ExpRoad{"-0.2", 8}, ExpRoad{"-1", 12},
                                           ExpRoad{"-0.05", 12}),
                         test_names::Printed{});

// e^v next to 1 at MaxSig digits, half away from zero: 1 + v keeps its last
// digit while v reaches the last place (v = 10^-19 at 20 digits gives
// 1.0000000000000000001; -10^-20 gives twenty nines), and is exactly 1 once v
// lies a place further down, down to the tiniest exponent, whose square
// cannot be formed.
struct ExpNearOne {
    const char* name;
    const char* arg;
    int32_t maxSig;
    const char* value;
};

void PrintTo(const ExpNearOne& c, std::ostream* os) { *os << c.name; }

class ExpNextToOne : public LogExpTest, public ::testing::WithParamInterface<ExpNearOne> {};

TEST_P(ExpNextToOne, RoundsToOneOnlyBelowTheLastPlace) {
    const ExpNearOne& c = GetParam();
    TBigFloat x;
    Read(x, c.arg);
    x.Exp(c.maxSig);
    EXPECT_EQ(Canon(x), Canon(c.value));
    EXPECT_EQ(x.sigdigits, c.maxSig);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExpNextToOne,
    ::testing::Values(ExpNearOne{"LastPlaceKept", "1E-19", 20, "1.0000000000000000001"},
                      ExpNearOne{"NegativeLastPlaceKept", "-1E-20", 20, "0.99999999999999999999"},
                      ExpNearOne{"BelowLastPlace", "4E-21", 20, "1"},
                      ExpNearOne{"NegativeBelowLastPlace", "-4E-22", 20, "1"},
                      ExpNearOne{"JustPastTheSeriesSum", "1E-35", 20, "1"},
                      ExpNearOne{"SquareBeyondTheExponentRange", "1E-1073741830", 20, "1"},
                      ExpNearOne{"TenToMinusTwoBillion", "1E-2000000000", 20, "1"},
                      ExpNearOne{"MinusTenToMinusTwoBillion", "-1E-2000000000", 20, "1"},
                      ExpNearOne{"TenToMinusTwoBillionLong", "1E-2000000000", 1000, "1"},
                      ExpNearOne{"NegativeTinyLong", "-7E-2000000000", 1000, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogExpTest, ExpIsItsOwnInverseAcrossTheRoads) {
    // e^v e^-v = 1 on the series road (|v| < 0.01), with n = 1 after the
    // normalising loop (v = 0.05), and far out.
    for (const char* v : {"0.005", "0.05", "12.5", "-700.125"}) {
        SCOPED_TRACE(v);
        TBigFloat a, b;
        Read(a, v);
        Read(b, v);
        b.Negate();
        a.Exp(60);
        b.Exp(60);
        a.Mult(b, 80);
        TBigFloat one;
        one.AssignOne();
        EXPECT_TRUE(Agree(a, one, 58));
    }
}

TEST_F(LogExpTest, ExpWorksAtTheAskedPrecisionWhateverTheArgumentsSetting) {
    // An argument made with the default setting 16 gives the same 100 digits
    // as the same argument with setting 100, on both roads.
    for (const char* v : {"1.2345", "-37.75", "0.00731"}) {
        SCOPED_TRACE(v);
        TBigFloat a, b;
        Read(a, v, 16);
        Read(b, v, 100);
        a.Exp(100);
        b.Exp(100);
        EXPECT_EQ(Canon(a), Canon(b));
        EXPECT_EQ(a.sigdigits, b.sigdigits);
    }
}

TEST_F(LogExpTest, ExpReadsItsLiteralsWithTheProcessDecimalSeparator) {
    TBigFloat a, b;
    Read(a, "1.375");
    a.Exp(40);
    {
        floattest::SeparatorGuard comma(',', '.');
        Read(b, "1,375");
        b.Exp(40);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Canon(a), Canon(b));
}

TEST_F(LogExpTest, ExpOfAHugeArgumentIsReportedAndLeavesTheNumber) {
    for (const char* v : {"1.5e9", "-1.5e9", "1e30"}) {
        SCOPED_TRACE(v);
        messages.clear();
        TBigFloat x;
        Read(x, v, 21);
        const std::string before = Canon(x);
        x.Exp(20);
        EXPECT_EQ(Canon(x), before);
        EXPECT_EQ(x.sigdigits, 21);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], kExpTooBig);
    }
}

TEST_F(LogExpTest, ExpOfOneBillionGoesThrough) {
    // e^(10^9) = 10^434294481.903..., so the exponent is 434294482.
    TBigFloat x;
    Read(x, "1e9");
    x.Exp(20);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(x.exponent, 434294482);
}

// ---- Logarithm --------------------------------------------------------------

TEST_F(LogExpTest, LogOfZeroOrANegativeNumberIsReportedAndLeavesTheNumber) {
    // Zeros with different exponents, a negative number, and the precision
    // from which the corrected road would be taken.
    for (int32_t maxSig : {30, 400}) {
        for (const char* v : {"0", "0.00000", "-5", "-1e-9000"}) {
            SCOPED_TRACE(std::string(v) + " at " + std::to_string(maxSig));
            messages.clear();
            TBigFloat x;
            Read(x, v, 23);
            const int32_t exponent = x.exponent;
            const std::string before = Canon(x);
            x.Log(maxSig);
            EXPECT_EQ(Canon(x), before);
            EXPECT_EQ(x.exponent, exponent);
            EXPECT_EQ(x.sigdigits, 23);
            EXPECT_EQ(messages.size(), 1u);
            x.Log10(maxSig);
            EXPECT_EQ(Canon(x), before);
            EXPECT_EQ(messages.size(), 2u);
        }
    }
    TBigFloat z;
    z.AssignZero();  // the zero with exponent 1
    z.Log(30);
    EXPECT_EQ(messages.back(), "LOG ERROR: Number must be positive!");
}

TEST_F(LogExpTest, LogOfValuesBeyondTheMachineRangeIsReducedByPowersOfTen) {
    // ln(10^k x) = ln x + k ln 10, below and above the extended range, on
    // both the Halley road and the corrected one.
    for (int32_t maxSig : {30, 400}) {
        for (const char* k : {"-5000", "-123456", "6000"}) {
            SCOPED_TRACE(std::string(k) + " at " + std::to_string(maxSig));
            TBigFloat x, base, shift;
            Read(x, std::string("3.75e") + k);
            x.Log(maxSig);
            EXPECT_EQ(x.sigdigits, maxSig + 8);
            Read(base, "3.75");
            base.Log(maxSig + 10);
            Read(shift, k, maxSig + 20);
            TBigFloat ln10;
            Read(ln10, "10");
            ln10.Log(maxSig + 20);
            shift.Mult(ln10, maxSig + 20);
            base.Add(shift);
            EXPECT_TRUE(Agree(x, base, maxSig - 1));
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(LogExpTest, LogAndExpAreInverse) {
    for (int32_t maxSig : {25, 359, 360, 420}) {
        for (const char* v : {"0.37", "2", "7.5e-3", "950", "1.0009"}) {
            SCOPED_TRACE(std::string(v) + " at " + std::to_string(maxSig));
            TBigFloat x, orig;
            Read(x, v);
            Read(orig, v);
            x.Log(maxSig);
            x.Exp(maxSig);
            EXPECT_TRUE(Agree(x, orig, maxSig - 2));
        }
    }
}

TEST_F(LogExpTest, NearOneSeriesCountsEveryTermItComputes) {
    // Next to 1 the series runs until its terms fall MaxSig + 6 places below
    // s; the sum must keep all of them, or the last digit can come out a unit
    // off. The same logarithm at 25 more digits, rounded, is the reference.
    struct Case {
        const char* v;
        int32_t maxSig;
    };
    for (const Case c : {Case{"0.99999999999999999932", 74},
                         Case{"1.000000000000000000000000000005682455375731", 59}, Case{"1.0005", 30},
                         Case{"0.9990001", 120}}) {
        SCOPED_TRACE(c.v);
        TBigFloat x, ref;
        Read(x, c.v);
        Read(ref, c.v);
        x.Log(c.maxSig);
        ref.Log(c.maxSig + 25);
        ref.RoundToPrec(c.maxSig);
        EXPECT_EQ(Canon(x), Canon(ref));
        EXPECT_EQ(x.sigdigits, c.maxSig);
    }
}

TEST_F(LogExpTest, HalleyResultCarriesMoreThanTheAskedDigits) {
    // The correction can be small enough to stop after a pass that worked at
    // only 54 digits; the result must still be right well beyond MaxSig.
    struct Case {
        const char* v;
        int32_t maxSig;
    };
    for (const Case c : {Case{"0.912305331360175958989893531349231699605788661639200128", 55},
                         Case{"0.912305331360175958989893531349231699605788661639200128", 60},
                         Case{"2.5", 45}, Case{"0.0123", 52}}) {
        SCOPED_TRACE(std::string(c.v) + " at " + std::to_string(c.maxSig));
        TBigFloat x, ref;
        Read(x, c.v);
        Read(ref, c.v);
        x.Log(c.maxSig);
        ref.Log(c.maxSig + 30);
        EXPECT_EQ(x.sigdigits, c.maxSig);
        EXPECT_TRUE(Agree(x, ref, c.maxSig + 2));
    }
}

TEST_F(LogExpTest, HalleyResultIsUnroundedBelow360DigitsAndRoundedFrom360) {
    TBigFloat a, b;
    Read(a, "2");
    Read(b, "2");
    a.Log(359);
    b.Log(360);
    EXPECT_GT(MantissaDigits(a), 359);
    EXPECT_LE(MantissaDigits(b), 361);
    EXPECT_EQ(a.sigdigits, 359);
    EXPECT_EQ(b.sigdigits, 360);
    EXPECT_TRUE(Agree(a, b, 357));
}

TEST_F(LogExpTest, Log10OfPowersOfTenIsExact) {
    for (const char* v : {"1000", "1e-40", "1e250"}) {
        SCOPED_TRACE(v);
        TBigFloat x, want;
        Read(x, v);
        x.Log10(20);
        want.Assign(x);
        want.Round(0);
        EXPECT_EQ(Canon(x), Canon(want));
        EXPECT_EQ(x.sigdigits, 20);
    }
}

// ---- Power ------------------------------------------------------------------

struct ZeroBase {
    const char* power;
    const char* value;  // nullptr: reported, receiver unchanged
};
void PrintTo(const ZeroBase& c, std::ostream* os) { *os << "power " << c.power; }

class PowerOfZero : public LogExpTest, public ::testing::WithParamInterface<ZeroBase> {};

TEST_P(PowerOfZero, IsZeroOneOrReported) {
    TBigFloat x, p;
    Read(x, "0", 40);
    Read(p, GetParam().power);
    x.Power(p, 20);
    if (GetParam().value == nullptr) {
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(x.IsZero());
        EXPECT_EQ(x.sigdigits, 40);
    } else {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Canon(x), Canon(GetParam().value));
        EXPECT_EQ(x.sigdigits, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerOfZero,
                         ::testing::Values(ZeroBase{"3", "0"}, ZeroBase{"0.5", "0"}, ZeroBase{"0", "1"},
                                           ZeroBase{"-2", nullptr}),
                         test_names::Printed{});

TEST_F(LogExpTest, PowerOfANegativeBaseIsReportedAndLeavesTheBase) {
    for (const char* p : {"2", "0.5", "0"}) {
        SCOPED_TRACE(p);
        messages.clear();
        TBigFloat x, power;
        Read(x, "-2", 40);
        Read(power, p);
        x.Power(power, 20);
        EXPECT_EQ(Canon(x), Canon("-2"));
        EXPECT_EQ(x.sigdigits, 40);
        EXPECT_EQ(messages.size(), 1u);
    }
}

TEST_F(LogExpTest, PowerWhoseExponentialOverflowsLeavesTheBase) {
    TBigFloat x, p;
    Read(x, "10", 40);
    Read(p, "1e9");  // 10^(10^9) = e^(2.3 x 10^9): too big
    x.Power(p, 20);
    EXPECT_EQ(Canon(x), Canon("10"));
    EXPECT_EQ(x.sigdigits, 40);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kExpTooBig);
}

TEST_F(LogExpTest, PowerWithAWholeExponentMatchesIntPower) {
    TBigFloat x, p, want;
    Read(x, "1.75");
    Read(p, "13");
    x.Power(p, 30);
    Read(want, "1.75");
    want.IntPower(13, 30);
    EXPECT_EQ(Canon(x), Canon(want));
}

// ---- Series division ----------------------------------------------------------

TEST_F(LogExpTest, SeriesDivisionByAWholeNumberIsExactlyDivide) {
    // The series divide by 2, 3, 4, ... through a short-division reciprocal;
    // it must leave the very number Divide leaves: digits, exponent, setting.
    const char* values[] = {"1", "-0.00731", "2.718281828459045235360287471352662497757247093699959574966967627724",
                            "-123456789012345678901234567890.5", "9.999999999999999999999999999999999999"};
    for (const char* v : values) {
        for (int64_t k : {1, 2, 3, 7, 8, 10, 97, 125, 243, 625, 999, 1001, 65537}) {
            for (int32_t maxSig : {5, 16, 49, 100, 333, 1008}) {
                SCOPED_TRACE(std::string(v) + " / " + std::to_string(k) + " at " + std::to_string(maxSig));
                TBigFloat a, b;
                Read(a, v, 40);
                Read(b, v, 40);
                a.Divide(k, maxSig);
                floatseries::DivideByWhole(b, k, maxSig);
                ASSERT_EQ(floattest::Mantissa(b), floattest::Mantissa(a));
                ASSERT_EQ(b.exponent, a.exponent);
                ASSERT_EQ(b.sigdigits, a.sigdigits);
            }
        }
    }
    TBigFloat zero(40);
    floatseries::DivideByWhole(zero, 3, 20);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.sigdigits, 40);
}

// ---- Cache growth -----------------------------------------------------------

struct CacheUse {
    const char* name;
    const char* op;
    int32_t maxSig;
    const char* arg;
    int level;  // zlog2's setting afterwards (170 after start-up)
};

class CacheGrowth : public LogExpTest, public ::testing::WithParamInterface<CacheUse> {};

TEST_P(CacheGrowth, RaisesTheLevelAsEachFunctionNeeds) {
    const CacheUse& c = GetParam();
    TBigFloat x;
    Read(x, c.arg);
    Apply(x, c.op, c.maxSig, "1.5");
    EXPECT_EQ(zlog2->sigdigits, c.level);
    EXPECT_EQ(zlog10->sigdigits, c.level);
    EXPECT_EQ(zLog10R->sigdigits, c.level + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CacheGrowth,
    ::testing::Values(CacheUse{"exp_served", "exp", 158, "1", 170}, CacheUse{"exp_grows", "exp", 159, "1", 171},
                      CacheUse{"exp_series", "exp", 300, "0.001", 170},
                      CacheUse{"ln_served", "ln", 133, "2", 170}, CacheUse{"ln_grows", "ln", 134, "2", 171},
                      CacheUse{"ln_near_one", "ln", 300, "1.0001", 170},
                      CacheUse{"log10_served", "log10", 129, "2", 170},
                      CacheUse{"log10_grows", "log10", 200, "2", 241},
                      CacheUse{"power_served", "pow", 101, "2", 170},
                      CacheUse{"power_grows", "pow", 150, "2", 219}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogExpTest, PrecisionsOutsideTheSettingRangeAreRangeErrors) {
    TBigFloat x, p;
    Read(x, "2");
    Read(p, "2");
    EXPECT_THROW(x.Exp(65530), ERangeError);
    EXPECT_THROW(x.Log(65530), ERangeError);
    EXPECT_THROW(x.Log10(65530), ERangeError);
    EXPECT_THROW(x.Power(p, 65530), ERangeError);
    EXPECT_EQ(zlog2->sigdigits, 170);
}

}  // namespace
}  // namespace bignum
