// Rounding to significant digits and cutting at decimal places.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "BigFloats.h"
#include "Errors.h"
#include "float_test_support.h"
#include "TestNames.h"

namespace {

using namespace bignum;
using floattest::FloatTest;
using floattest::FloatTestWithParam;
using floattest::Mantissa;
using floattest::Set;

// A number given by its representation, an argument, and the representation
// expected after the operation.
struct CutCase {
    const char* mantissa;
    int32_t exponent;
    int32_t argument;
    const char* resultMantissa;
    int32_t resultExponent;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.mantissa << " e" << c.exponent << " (" << c.argument << ")";
}

// Applies one of the shortening operations to each row of a table.
template <void (TBigFloat::*Operation)(int32_t)>
class CutTableOf : public FloatTestWithParam<CutCase> {
protected:
    void CheckRow() {
        const CutCase& c = GetParam();
        TBigFloat x;
        Set(x, c.mantissa, c.exponent);
        (x.*Operation)(c.argument);
        EXPECT_EQ(Mantissa(x), c.resultMantissa);
        EXPECT_EQ(x.exponent, c.resultExponent);
    }
};

// ---- RoundToPrec ---------------------------------------------------------------

class RoundToPrecTable : public CutTableOf<&TBigFloat::RoundToPrec> {};

TEST_P(RoundToPrecTable, RoundsHalfAwayFromZero) { CheckRow(); }

INSTANTIATE_TEST_SUITE_P(
    Table, RoundToPrecTable,
    ::testing::Values(
        // the first removed digit alone decides
        CutCase{"1234567", 7, 3, "123", 7}, CutCase{"1235567", 7, 3, "124", 7}, CutCase{"1234999", 7, 4, "1235", 7},
        CutCase{"1250000", 7, 2, "13", 7}, CutCase{"-25", 1, 1, "-3", 1}, CutCase{"4999", 0, 1, "5", 0},
        CutCase{"4499", 0, 1, "4", 0}, CutCase{"-1249999999999999", 4, 2, "-12", 4},
        // the round-up carries past the leading digit
        CutCase{"9996", 0, 3, "1000", 1}, CutCase{"9996", 1, 3, "1000", 2},
        // ... through a full kept limb: the mantissa keeps MaxSig digits
        CutCase{"9999996", 7, 6, "100000", 8}, CutCase{"-999999999999500", -3, 12, "-100000000000", -2},
        // cuts inside and on limb boundaries of long mantissas
        CutCase{"1234567890123456789012345", 25, 13, "1234567890123", 25},
        CutCase{"1234567890123456789012345", 25, 19, "1234567890123456789", 25},
        CutCase{"1234567890123456789012345", 25, 18, "123456789012345679", 25},
        // trailing zeros are digits and stay
        CutCase{"1000049", 3, 5, "10000", 3}, CutCase{"1000050", 3, 5, "10001", 3},
        // nothing to remove
        CutCase{"123", 2, 3, "123", 2}, CutCase{"123", 2, 30, "123", 2}, CutCase{"0", -4, 1, "0", -4},
        // a precision below one digit rounds to one digit
        CutCase{"46", 2, 0, "5", 2}, CutCase{"96", 2, -7, "10", 3}, CutCase{"-44", 2, 0, "-4", 2}),
    test_names::Printed{});

TEST_F(FloatTest, RoundToPrecRaisesThePrecisionSettingOnly) {
    TBigFloat x(3);
    Set(x, "12", 2);
    x.RoundToPrec(5);
    EXPECT_EQ(x.sigdigits, 5);
    EXPECT_EQ(Mantissa(x), "12");

    TBigFloat y;  // sigdigits 16 stays, but the rounding is to 5 digits
    Set(y, "123456789", 9);
    y.RoundToPrec(5);
    EXPECT_EQ(y.sigdigits, 16);
    EXPECT_EQ(Mantissa(y), "12346");

    TBigFloat zero(2);
    zero.RoundToPrec(9);
    EXPECT_TRUE(zero.decpart.IsZero());
    EXPECT_EQ(zero.exponent, 0);
    EXPECT_EQ(zero.sigdigits, 9);
}

TEST_F(FloatTest, RoundToPrecBeyondThePrecisionFieldChangesNothing) {
    TBigFloat x(10);
    Set(x, "123456", 2);
    EXPECT_THROW(x.RoundToPrec(65536), ERangeError);
    EXPECT_EQ(x.sigdigits, 10);
    EXPECT_EQ(Mantissa(x), "123456");
}

TEST_F(FloatTest, RoundToPrecWithoutArgumentUsesTheOwnSetting) {
    TBigFloat x(4);
    Set(x, "-123456", 3);
    x.RoundToPrec();
    EXPECT_EQ(Mantissa(x), "-1235");
    EXPECT_EQ(x.sigdigits, 4);

    TBigFloat none(0);  // a setting of 0 rounds to one digit
    Set(none, "987", 3);
    none.RoundToPrec();
    EXPECT_EQ(Mantissa(none), "10");
    EXPECT_EQ(none.exponent, 4);
    EXPECT_EQ(none.sigdigits, 0);
}

// ---- Trunc, Floor, Ceiling --------------------------------------------------------

class TruncTable : public CutTableOf<&TBigFloat::Trunc> {};

TEST_P(TruncTable, CutsTowardZero) { CheckRow(); }

INSTANTIATE_TEST_SUITE_P(
    Table, TruncTable,
    ::testing::Values(CutCase{"123456", 3, 0, "123", 3}, CutCase{"123456", 3, 1, "1234", 3},
                      CutCase{"123456", 3, -1, "12", 3}, CutCase{"123456", 3, 5, "123456", 3},
                      CutCase{"-75", 1, 0, "-7", 1}, CutCase{"999", 0, 0, "0", 1}, CutCase{"123", -2, 4, "12", -2},
                      CutCase{"123", -2, 2, "0", 1}, CutCase{"12300", 5, -3, "12", 5},
                      // the zero that creation makes: nothing below the units, but
                      // a cut left of the point turns it into the zero of AssignZero
                      CutCase{"0", 0, 0, "0", 0}, CutCase{"0", 0, -1, "0", 1},
                      // long mantissas, cut inside and at limb boundaries
                      CutCase{"-31415926535897932384626433832795", 1, 20, "-314159265358979323846", 1},
                      CutCase{"31415926535897932384626433832795", 1, 11, "314159265358", 1},
                      CutCase{"31415926535897932384626433832795", 13, 0, "3141592653589", 13}),
    test_names::Printed{});

class FloorTable : public CutTableOf<&TBigFloat::Floor> {};

TEST_P(FloorTable, CutsTowardMinusInfinity) { CheckRow(); }

INSTANTIATE_TEST_SUITE_P(Table, FloorTable,
                         ::testing::Values(CutCase{"27", 1, 0, "2", 1}, CutCase{"-27", 1, 0, "-3", 1},
                                           CutCase{"-20", 1, 0, "-2", 1}, CutCase{"-5", 0, 0, "-1", 1},
                                           CutCase{"5", 0, 0, "0", 1}, CutCase{"-95", 1, 0, "-10", 2},
                                           CutCase{"-1000000000001", 1, 6, "-1000001", 1},
                                           CutCase{"-1000000000000", 1, 6, "-1000000", 1},
                                           // the extra unit carries through a full kept limb
                                           CutCase{"-999999999999", 0, 6, "-100000", 1},
                                           CutCase{"-123", -2, 2, "-1", -1}, CutCase{"0", 3, -5, "0", 1}),
                         test_names::Printed{});

class CeilingTable : public CutTableOf<&TBigFloat::Ceiling> {};

TEST_P(CeilingTable, CutsTowardPlusInfinity) { CheckRow(); }

INSTANTIATE_TEST_SUITE_P(Table, CeilingTable,
                         ::testing::Values(CutCase{"21", 1, 0, "3", 1}, CutCase{"-27", 1, 0, "-2", 1},
                                           CutCase{"5", 0, 0, "1", 1}, CutCase{"-5", 0, 0, "0", 1},
                                           CutCase{"1", -1, 1, "1", 0}, CutCase{"20", 1, 0, "2", 1},
                                           CutCase{"999999999999001", 12, 0, "100000000000", 13},
                                           CutCase{"123456", 6, -3, "124", 6}, CutCase{"-0", 0, -2, "0", 1}),
                         test_names::Printed{});

TEST_F(FloatTest, CutsLeaveThePrecisionSettingAlone) {
    for (auto cut : {&TBigFloat::Trunc, &TBigFloat::Floor, &TBigFloat::Ceiling}) {
        TBigFloat x(7);
        Set(x, "-123456789", 3);
        (x.*cut)(2);
        EXPECT_EQ(x.sigdigits, 7);
        EXPECT_EQ(x.exponent, 3);
    }
}

TEST_F(FloatTest, CutPlacesOutsideTheExponentRangeOverflow) {
    TBigFloat x;
    Set(x, "12", 5);
    EXPECT_THROW(x.Trunc(std::numeric_limits<int32_t>::max()), EIntOverflow);
    EXPECT_EQ(Mantissa(x), "12");
    Set(x, "12", -5);
    EXPECT_THROW(x.Floor(std::numeric_limits<int32_t>::min()), EIntOverflow);
    EXPECT_EQ(Mantissa(x), "12");
}

}  // namespace
