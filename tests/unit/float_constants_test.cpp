// The cache of ln 2, ln 10, 1/ln 10 and pi: what the start-up leaves, how it
// grows, and that every precision it serves is right. Digits are checked
// against Python's decimal by tests/oracle/logexp_oracle.py; here the values
// are checked against the examples and against each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigFloats.h"
#include "Errors.h"
#include "logexp_support.h"
#include "TestNames.h"

namespace bignum {

struct TBigFloatTestAccess {
    static void R_Function(TBigFloat& x, const TBigFloat& aa, const TBigFloat& bb, int32_t MaxSig) {
        x.R_Function(aa, bb, MaxSig);
    }
};

namespace {

using logexptest::Canon;
using logexptest::MantissaDigits;
using logexptest::Read;

class ConstantsTest : public logexptest::FreshCacheTest {};

struct Levels {
    int log2, log10, log10r, pi;
};

Levels CacheLevels() { return {zlog2->sigdigits, zlog10->sigdigits, zLog10R->sigdigits, zPi->sigdigits}; }

TEST_F(ConstantsTest, StartUpFillsTheCacheToItsLevels) {
    const Levels l = CacheLevels();
    EXPECT_EQ(l.log2, 170);
    EXPECT_EQ(l.log10, 170);
    EXPECT_EQ(l.log10r, 174);
    EXPECT_EQ(l.pi, 189);
}

TEST_F(ConstantsTest, ShutDownFreesTheCache) {
    BigFloatsDone();
    EXPECT_EQ(zlog2, nullptr);
    EXPECT_EQ(zlog10, nullptr);
    EXPECT_EQ(zLog10R, nullptr);
    EXPECT_EQ(zPi, nullptr);
    BigFloatsInit();  // the fixture's shut-down expects a started module
    EXPECT_EQ(CacheLevels().log2, 170);
}

TEST_F(ConstantsTest, NumbersUsedWithoutTheStartUpComputeTheConstantsOnDemand) {
    // With the module shut down the cache holds nothing; the first requests
    // compute what they need, and the values match those of a started module.
    BigFloatsDone();
    TBigFloat ln2, pi, e;
    ln2.Log2Const(10);
    pi.PiConst(10);  // computed afresh: seven digits more than asked
    Read(e, "1");
    e.Exp(20);
    EXPECT_EQ(zlog2->sigdigits, 32);  // deepened by Exp(20) to 20 + 12 places
    EXPECT_EQ(zPi->sigdigits, 33);
    BigFloatsInit();
    TBigFloat ln2Started, piStarted, eStarted;
    ln2Started.Log2Const(10);
    piStarted.PiConst(17);
    Read(eStarted, "1");
    eStarted.Exp(20);
    EXPECT_EQ(Canon(ln2), Canon(ln2Started));
    EXPECT_EQ(Canon(pi), Canon(piStarted));
    EXPECT_EQ(Canon(e), Canon(eStarted));
}

TEST_F(ConstantsTest, CachedLogarithmsAgreeWithEachOther) {
    // ln 10 * (1/ln 10) is 1 to the reciprocal's 174 digits.
    TBigFloat product(200);
    product.Assign(*zlog10, 200);
    product.Mult(*zLog10R, 200);
    product.Subtract(1);
    EXPECT_TRUE(product.IsZero() || product.exponent <= -168) << Canon(product);
    // ln 10 - ln 2 = ln 5, and ln 5 > ln 4 = 2 ln 2.
    TBigFloat ln5(200), ln4(200);
    ln5.Assign(*zlog10);
    ln5.Subtract(*zlog2);
    ln4.Assign(*zlog2);
    ln4.Mult(2);
    EXPECT_EQ(ln5.Compare(ln4), 1);
}

struct ConstantExample {
    const char* name;
    bool pi;
    int32_t maxSig;
    const char* value;
    int sigdigits;
};

class ConstantExamples : public ConstantsTest, public ::testing::WithParamInterface<ConstantExample> {};

TEST_P(ConstantExamples, GiveTheRoundedValueAndSetting) {
    const ConstantExample& c = GetParam();
    TBigFloat x;
    if (c.pi)
        x.PiConst(c.maxSig);
    else
        x.Log2Const(c.maxSig);
    EXPECT_EQ(Canon(x), Canon(c.value));
    EXPECT_EQ(x.sigdigits, c.sigdigits);
}

INSTANTIATE_TEST_SUITE_P(Examples, ConstantExamples,
                         ::testing::Values(ConstantExample{"ln2_10", false, 10, "0.6931471806", 10},
                                           ConstantExample{"pi_10", true, 10, "3.141592654", 189},
                                           ConstantExample{"ln2_1", false, 1, "0.7", 1},
                                           ConstantExample{"pi_3", true, 3, "3.14", 189}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Growth {
    int32_t maxSig;
    int level;  // zlog2's setting afterwards
};
void PrintTo(const Growth& c, std::ostream* os) { *os << "maxSig " << c.maxSig; }

class Log2ConstGrowth : public ConstantsTest, public ::testing::WithParamInterface<Growth> {};

TEST_P(Log2ConstGrowth, RecomputesOnlyBeyondTheLevel) {
    TBigFloat x;
    x.Log2Const(GetParam().maxSig);
    const Levels l = CacheLevels();
    EXPECT_EQ(l.log2, GetParam().level);
    EXPECT_EQ(l.log10, GetParam().level);
    EXPECT_EQ(l.log10r, GetParam().level + 4);
    EXPECT_EQ(MantissaDigits(x), GetParam().maxSig);
}

INSTANTIATE_TEST_SUITE_P(Levels, Log2ConstGrowth,
                         ::testing::Values(Growth{162, 170}, Growth{163, 171}, Growth{300, 308}),
                         test_names::Printed{});

TEST_F(ConstantsTest, GrownLogarithmConstantsKeepTheirDigits) {
    // The start-up ln 2 rounded to 160 digits is the grown one rounded alike.
    TBigFloat before, after;
    before.Log2Const(160);
    TBigFloat deeper;
    deeper.Log2Const(400);
    after.Assign(deeper);
    after.RoundToPrec(160);
    EXPECT_EQ(Canon(before), Canon(after));
}

TEST_F(ConstantsTest, PiFromTheStartUpCacheIsRightAtEveryPrecision) {
    // Every precision the start-up cache serves (up to 187 digits) must be pi
    // rounded, the same as a pi computed afresh much deeper.
    std::vector<std::string> served;
    for (int32_t m = 1; m <= 187; ++m) {
        TBigFloat x;
        x.PiConst(m);
        EXPECT_EQ(x.sigdigits, 189);
        served.push_back(Canon(x));
    }
    EXPECT_EQ(zPi->sigdigits, 189) << "the cache must not have grown";
    TBigFloat deep;
    deep.PiConst(400);
    for (int32_t m = 1; m <= 187; ++m) {
        TBigFloat x;
        x.Assign(deep);
        x.RoundToPrec(m);
        EXPECT_EQ(served[static_cast<size_t>(m - 1)], Canon(x)) << "at " << m << " digits";
    }
}

TEST_F(ConstantsTest, PiBeyondTheCacheIsRecomputedSevenDigitsLonger) {
    TBigFloat x;
    x.PiConst(188);
    EXPECT_EQ(x.sigdigits, 211);
    EXPECT_EQ(zPi->sigdigits, 211);
    TBigFloat y;
    y.PiConst(195);  // now served from the grown cache
    EXPECT_EQ(zPi->sigdigits, 211);
    EXPECT_EQ(Canon(x), Canon(y));
    EXPECT_LE(MantissaDigits(x), 196);
}

TEST_F(ConstantsTest, ArithmeticGeometricMeanValueApproachesLn4OverB) {
    // R(1, b) = ln(4/b) + O(b^2 ln b); with b = 10^-25 the two agree to 40
    // digits. aa and bb keep their values.
    TBigFloat one, b, r, ln(50);
    one.AssignOne();
    Read(b, "1e-25");
    TBigFloatTestAccess::R_Function(r, one, b, 45);
    EXPECT_EQ(r.sigdigits, 45);
    EXPECT_EQ(Canon(one), "0.1e1");
    EXPECT_EQ(Canon(b), "0.1e-24");
    Read(ln, "4e25", 50);
    ln.Log(50);
    r.Subtract(ln);
    EXPECT_TRUE(r.IsZero() || r.exponent <= -40) << Canon(r);
}

TEST_F(ConstantsTest, PrecisionsOutsideTheSettingRangeAreRangeErrors) {
    TBigFloat x;
    EXPECT_THROW(x.PiConst(65534), ERangeError);
    EXPECT_THROW(x.PiConst(-3), ERangeError);
    EXPECT_THROW(x.Log2Const(65532), ERangeError);
    const Levels l = CacheLevels();
    EXPECT_EQ(l.log2, 170);
    EXPECT_EQ(l.pi, 189);
}

}  // namespace
}  // namespace bignum
