// Faults that the fuzz harnesses (tests/fuzz/) found, one table row each, so
// that they stay mended also when nobody fuzzes.
#include <gtest/gtest.h>

#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"

using namespace bignum;

namespace {

class FuzzFound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BigIntegersInit();
        BigFloatsInit();
    }
};

// ---- Adding or subtracting zero keeps the value ----------------------------

struct ZeroSumCase {
    const char* name;
    const char* value;  // the receiver, as text
    int32_t sigdigits;  // its precision setting
    bool subtract;
};

void PrintTo(const ZeroSumCase& c, std::ostream* os) { *os << c.name; }

class FuzzFoundZeroSum : public FuzzFound, public ::testing::WithParamInterface<ZeroSumCase> {};

// Found by the float operation stream: the zero of AssignZero (exponent 1,
// precision 16) counts as lying far above a small receiver, which then takes
// the zero's value. Kept disabled until the sum is mended in the float
// arithmetic; enable it then.
TEST_P(FuzzFoundZeroSum, DISABLED_ReceiverKeepsItsValue) {
    const ZeroSumCase& c = GetParam();
    TBigFloat x, zero, want;
    x.Assign(std::string(c.value), c.sigdigits);
    want.Assign(x);
    zero.AssignZero();
    if (c.subtract) x.Subtract(zero); else x.Add(zero);
    EXPECT_EQ(x.Compare(want), 0) << x.ConvertToString(TView::Scientific);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FuzzFoundZeroSum,
    ::testing::Values(ZeroSumCase{"TinyPlusZero", "1.37E-41", 16, false},
                      ZeroSumCase{"TinyMinusZero", "1.37E-41", 16, true},
                      ZeroSumCase{"NegativeBelowPrecision", "-2.5E-18", 16, false},
                      ZeroSumCase{"WidePrecision", "1.37E-41", 65535, false}),
    [](const ::testing::TestParamInfo<ZeroSumCase>& info) { return std::string(info.param.name); });

}  // namespace
