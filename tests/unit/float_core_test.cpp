// Representation of the big float: construction, assignments, sign and
// precision, the split at the point, and the mantissa shifts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BigFloats.h"
#include "Errors.h"
#include "float_test_support.h"
#include "TestNames.h"

namespace bignum {

// Reaches the non-public members for the tests.
struct TBigFloatTestAccess {
    // Each forwarder only calls the private member of the same name on the object it is given, so
    // the tests below run the real code.
    static void Split(const TBigFloat& x, int32_t& ldp, int32_t& rdp) { x.Split(ldp, rdp); }
    static int32_t GetBasePower(const TBigFloat& x) { return x.GetBasePower(); }
    static void MoveBaseLeft(TBigFloat& x, int32_t n) { x.MoveBaseLeft(n); }
    static void MoveBaseRight(TBigFloat& x, int32_t n) { x.MoveBaseRight(n); }
    static void Add1up(TBigFloat& x) { x.Add1up(); }
    static void Compact(TBigFloat& x) { x.Compact(); }
    static void AssignHalf(TBigFloat& x) { x.AssignHalf(); }
    static void AssignTwo(TBigFloat& x) { x.AssignTwo(); }
    static void AssignThree(TBigFloat& x) { x.AssignThree(); }
    static void AssignFour(TBigFloat& x) { x.AssignFour(); }
    // These four work on a TFloatInt mantissa directly, not on a TBigFloat, so they see limbs and
    // sign with no exponent.
    static void ShiftLeftBase10(TFloatInt& m, int32_t n) { m.ShiftLeftBase10(n); }
    static void ShiftRightBase10(TFloatInt& m, int32_t n) { m.ShiftRightBase10(n); }
    static void ShiftLeftNum(TFloatInt& m, int32_t n) { m.ShiftLeftNum(n); }
    static void ShiftRightNum(TFloatInt& m, int32_t n) { m.ShiftRightNum(n); }
};

}  // namespace bignum

namespace {

using namespace bignum;
using Access = bignum::TBigFloatTestAccess;
using floattest::FloatTest;
using floattest::FloatTestWithParam;
using floattest::Mantissa;
using floattest::Set;

// ---- Construction ---------------------------------------------------------

TEST_F(FloatTest, CreateGivesZeroWithExponentZero) {
    // A default-built number is zero with a precision setting of 16 digits, and its mantissa is
    // kept in limbs of base 1000000.
    TBigFloat x;
    EXPECT_EQ(Mantissa(x), "0");
    EXPECT_TRUE(x.decpart.IsZero());
    EXPECT_EQ(x.exponent, 0);
    EXPECT_EQ(x.sigdigits, 16);
    EXPECT_EQ(x.decpart.GetBase(), 1000000);

    // The setting accepts 0 through 65535; one past either end throws ERangeError from the
    // constructor.
    TBigFloat none(0), most(65535);
    EXPECT_EQ(none.sigdigits, 0);
    EXPECT_EQ(most.sigdigits, 65535);
    EXPECT_EQ(most.exponent, 0);
    EXPECT_THROW(TBigFloat(65536), ERangeError);
    EXPECT_THROW(TBigFloat(-1), ERangeError);
}

TEST_F(FloatTest, ModuleStartUpSetsTheMillionBase) {
    // Base 10^6 means six decimal digits per limb, which is the 6 that BasePower reports.
    EXPECT_EQ(BaseVal(), 1000000);
    EXPECT_EQ(BasePower(), 6);
    BigFloatsInit();  // a second start-up changes nothing
    EXPECT_EQ(BaseVal(), 1000000);
    BigFloatsDone();
}

// ---- Assignment from machine integers -------------------------------------------

struct IntCase {
    // The limbs are listed lowest first, and exponent is the count of decimal digits before the
    // point; for 1000000 that is limbs {0, 1} and exponent 7.
    int64_t value;
    std::vector<int64_t> limbs;
    // The sign is 0 for zero and -1 or 1 otherwise.
    int32_t sign;
    int32_t exponent;
};
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.value; }

class AssignInt64 : public FloatTestWithParam<IntCase> {};

TEST_P(AssignInt64, SplitsIntoLimbsAndCountsDigits) {
    const IntCase& c = GetParam();
    TBigFloat x(7);
    // Filling x with another value first shows that Assign replaces the mantissa and exponent but
    // leaves the setting of 7.
    Set(x, "123", 9);
    x.Assign(c.value);
    EXPECT_EQ(x.decpart.Digits(), c.limbs);
    EXPECT_EQ(x.decpart.GetSign(), c.sign);
    EXPECT_EQ(x.exponent, c.exponent);
    EXPECT_EQ(x.sigdigits, 7);  // the precision setting is kept
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssignInt64,
    ::testing::Values(IntCase{0, {0}, 0, 0}, IntCase{-7, {7}, -1, 1}, IntCase{12300, {12300}, 1, 5},
                      IntCase{1000000, {0, 1}, 1, 7}, IntCase{999999, {999999}, 1, 6},
                      IntCase{std::numeric_limits<int64_t>::max(), {775807, 36854, 223372, 9}, 1, 19},
                      IntCase{std::numeric_limits<int64_t>::min(), {775808, 36854, 223372, 9}, -1, 19}),
    test_names::Printed{});

TEST_F(FloatTest, AssignInt64WithPrecisionChecksTheRange) {
    TBigFloat x;
    // The trailing zero of -250 is kept, so the mantissa still reads -250 with three digits before
    // the point.
    x.Assign(int64_t{-250}, 3);
    EXPECT_EQ(Mantissa(x), "-250");
    EXPECT_EQ(x.exponent, 3);
    EXPECT_EQ(x.sigdigits, 3);
    x.Assign(int64_t{5}, 65535);
    EXPECT_EQ(x.sigdigits, 65535);
    EXPECT_THROW(x.Assign(int64_t{5}, 65536), ERangeError);
    EXPECT_THROW(x.Assign(int64_t{5}, -1), ERangeError);
    // A failed range check leaves the earlier setting of 65535 as it was.
    EXPECT_EQ(x.sigdigits, 65535);
}

TEST_F(FloatTest, OtherMachineIntegersUseTheSixtyFourBitForm) {
    TBigFloat x;
    x.Assign(42);  // int
    EXPECT_EQ(Mantissa(x), "42");
    EXPECT_EQ(x.exponent, 2);
    // Four billion does not fit in int32 but fits in the 64-bit form, giving ten digits and
    // exponent 10.
    x.Assign(uint32_t{4000000000u});
    EXPECT_EQ(Mantissa(x), "4000000000");
    EXPECT_EQ(x.exponent, 10);
    // The largest uint64 is above the largest int64, so this value is refused with EIntOverflow.
    EXPECT_THROW(x.Assign(std::numeric_limits<uint64_t>::max()), EIntOverflow);
}

// ---- Assignment from big numbers ----------------------------------------------------

TEST_F(FloatTest, AssignFromBigFloatCopiesEverything) {
    TBigFloat a(20), x;
    Set(a, "-12345", 3);
    x.Assign(a);
    EXPECT_EQ(Mantissa(x), "-12345");
    EXPECT_EQ(x.exponent, 3);
    // The setting is copied from the source as well, so x gets 20 rather than its own 16.
    EXPECT_EQ(x.sigdigits, 20);

    // Assigning a number to itself must leave its mantissa and exponent unchanged.
    x.Assign(x);  // the receiver itself
    EXPECT_EQ(Mantissa(x), "-12345");
    EXPECT_EQ(x.exponent, 3);
}

TEST_F(FloatTest, AssignWithPrecisionNeverRounds) {
    TBigFloat a, x(40);
    Set(a, "12345", 3);
    // The setting becomes 3 while all five digits of the mantissa stay, so a later rounding step
    // has to trim them.
    x.Assign(a, 3);
    EXPECT_EQ(Mantissa(x), "12345");
    EXPECT_EQ(x.exponent, 3);
    EXPECT_EQ(x.sigdigits, 3);
    EXPECT_THROW(x.Assign(a, 65536), ERangeError);
    EXPECT_EQ(x.sigdigits, 3);
}

TEST_F(FloatTest, AssignFromIntegerTakesItsDigitCount) {
    TBigFloat x(9);
    // From a TInteger the setting becomes the integer's digit count, and zero counts as no digits
    // at all.
    x.Assign(TInteger(0));
    EXPECT_TRUE(x.decpart.IsZero());
    EXPECT_EQ(x.sigdigits, 0);
    EXPECT_EQ(x.exponent, 0);

    x.Assign(TInteger(-12345));
    EXPECT_EQ(Mantissa(x), "-12345");
    EXPECT_EQ(x.sigdigits, 5);
    EXPECT_EQ(x.exponent, 5);

    TInteger big;
    big.Assign(std::string(65536, '7'));
    // 65536 digits is one past the largest setting, so it throws; 65535 digits is accepted, and
    // the exponent equals the digit count.
    EXPECT_THROW(x.Assign(big), ERangeError);
    TInteger largest;
    largest.Assign(std::string(65535, '7'));
    x.Assign(largest);
    EXPECT_EQ(x.sigdigits, 65535);
    EXPECT_EQ(x.exponent, 65535);
}

// ---- Small constants, sign and precision ----------------------------------------------

TEST_F(FloatTest, SmallConstantsKeepThePrecisionSetting) {
    // Capture-less lambdas convert to plain function pointers, which lets the public and the
    // private small-constant assignments share one table.
    struct Row {
        void (*assign)(TBigFloat&);
        const char* mantissa;
        int32_t exponent;
    };
    const Row rows[] = {
        {[](TBigFloat& x) { x.AssignZero(); }, "0", 1},     {[](TBigFloat& x) { x.AssignOne(); }, "1", 1},
        {[](TBigFloat& x) { Access::AssignTwo(x); }, "2", 1}, {[](TBigFloat& x) { Access::AssignThree(x); }, "3", 1},
        {[](TBigFloat& x) { Access::AssignFour(x); }, "4", 1}, {[](TBigFloat& x) { Access::AssignHalf(x); }, "5", 0},
    };
    for (const Row& row : rows) {
        TBigFloat x(33);
        // Eighteen digits over three limbs, a minus sign and a negative exponent let the test show
        // that each constant replaces all of them with one limb.
        Set(x, "-987654321987654321", -4);
        row.assign(x);
        EXPECT_EQ(Mantissa(x), row.mantissa);
        EXPECT_EQ(x.exponent, row.exponent);
        EXPECT_EQ(x.sigdigits, 33);
        EXPECT_EQ(x.decpart.Digits().size(), 1u);
    }
}

TEST_F(FloatTest, NegateAndAbsoluteValue) {
    TBigFloat x;
    // Negating or taking the absolute value of zero keeps its sign at 0.
    x.Negate();
    EXPECT_EQ(x.decpart.GetSign(), 0);
    x.AbsoluteValue();
    EXPECT_EQ(x.decpart.GetSign(), 0);

    Set(x, "1234567", 2);
    x.Negate();
    EXPECT_EQ(Mantissa(x), "-1234567");
    x.Negate();
    EXPECT_EQ(Mantissa(x), "1234567");
    x.Negate();
    x.AbsoluteValue();
    EXPECT_EQ(Mantissa(x), "1234567");
    EXPECT_EQ(x.exponent, 2);
}

TEST_F(FloatTest, SetSigDigitsStoresOnlyInRange) {
    TBigFloat x;
    Set(x, "123456789", 3);
    x.SetSigDigits(65535);
    EXPECT_EQ(x.sigdigits, 65535);
    EXPECT_THROW(x.SetSigDigits(65536), ERangeError);
    // Out-of-range settings throw and leave the stored value; an in-range smaller setting changes
    // only the setting, never the digits.
    EXPECT_THROW(x.SetSigDigits(-1), ERangeError);
    EXPECT_EQ(x.sigdigits, 65535);
    x.SetSigDigits(2);
    EXPECT_EQ(Mantissa(x), "123456789");  // nothing is rounded
}

// ---- Split --------------------------------------------------------------------------

TEST_F(FloatTest, SplitCountsPlacesAroundThePoint) {
    struct Row {
        const char* mantissa;
        int32_t exponent, ldp, rdp;
    };
    // ldp is the exponent when positive, else 0, and rdp is the digit count minus the exponent;
    // "123" e-2 gives 0 and 3 + 2 = 5, and "123" e5 gives 5 and 3 - 5 = -2.
    const Row rows[] = {{"12345", 3, 3, 2},  {"123", -2, 0, 5}, {"7", 1, 1, 0},
                        {"123", 5, 5, -2},   {"0", 0, 0, 0},    {"1000000", 7, 7, 0}};
    for (const Row& row : rows) {
        TBigFloat x;
        Set(x, row.mantissa, row.exponent);
        int32_t ldp = -99, rdp = -99;
        Access::Split(x, ldp, rdp);
        EXPECT_EQ(ldp, row.ldp) << row.mantissa << " e" << row.exponent;
        EXPECT_EQ(rdp, row.rdp) << row.mantissa << " e" << row.exponent;
    }
    TBigFloat x;
    // With the exponent at the int32 minimum, digit count minus exponent cannot be represented, so
    // Split throws EIntOverflow.
    Set(x, "12", std::numeric_limits<int32_t>::min());
    int32_t ldp = 0, rdp = 0;
    EXPECT_THROW(Access::Split(x, ldp, rdp), EIntOverflow);
}

TEST_F(FloatTest, BasePowerFollowsTheMantissasOwnBase) {
    TBigFloat x;
    EXPECT_EQ(Access::GetBasePower(x), 6);
    struct Row {
        int32_t base, power;
    };
    // Each row builds y while the module base is changed, then restores the million base straight
    // away, so y shows that GetBasePower follows the base y was built with and later tests still
    // run on base 10^6.
    for (const Row row : {Row{10, 1}, Row{100, 2}, Row{100000, 5}}) {
        SetBaseVal(row.base);
        TBigFloat y;
        SetBaseVal(1000000);
        EXPECT_EQ(y.decpart.GetBase(), row.base);
        EXPECT_EQ(Access::GetBasePower(y), row.power);
    }
}

// ---- Add1up --------------------------------------------------------------------------

struct StepCase {
    const char* mantissa;
    int32_t exponent;
    const char* resultMantissa;
    int32_t resultExponent;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.mantissa << " e" << c.exponent; }

class Add1upTable : public FloatTestWithParam<StepCase> {};

// One unit is added in the last mantissa digit; the setting of 5 is not consulted, as the cases
// have up to 19 digits.
TEST_P(Add1upTable, AddsOneUnitInTheLastDigit) {
    const StepCase& c = GetParam();
    TBigFloat x(5);
    Set(x, c.mantissa, c.exponent);
    Access::Add1up(x);
    EXPECT_EQ(Mantissa(x), c.resultMantissa);
    EXPECT_EQ(x.exponent, c.resultExponent);
    EXPECT_EQ(x.sigdigits, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Carries, Add1upTable,
    ::testing::Values(StepCase{"1234", 4, "1235", 4},
                      // the carry clears a full low limb and stops in the top limb
                      StepCase{"5999999", 7, "6000000", 7},
                      // a top limb that gains a digit moves the point
                      StepCase{"999", 0, "1000", 1}, StepCase{"-999", 2, "-1000", 3},
                      // every limb full: 1 followed by zeros, same digit count
                      StepCase{"999999999999", 3, "100000000000", 4}, StepCase{"999999", -5, "100000", -4},
                      // the carry crosses two full limbs into a middle limb
                      StepCase{"1000005999999999999", 19, "1000006000000000000", 19},
                      StepCase{"19999999999999", 14, "20000000000000", 14}),
    test_names::Printed{});

TEST_F(FloatTest, Add1upGuardsItsPreconditionAndTheExponent) {
    TBigFloat x;
    // A zero mantissa has no last digit to step, so Add1up refuses it with EInternalError.
    EXPECT_THROW(Access::Add1up(x), EInternalError);
    // A carry into a new leading digit at the top of the exponent range
    // fails and leaves the number as it was, whether it stops in the top
    // limb or runs through every limb.
    for (const char* mantissa : {"99", "999999999999"}) {
        // 99 needs a carry inside its one limb, and twelve nines run through both limbs; either
        // way the exponent would pass the int32 maximum, and the number must be left unchanged.
        Set(x, mantissa, std::numeric_limits<int32_t>::max());
        EXPECT_THROW(Access::Add1up(x), EIntOverflow) << mantissa;
        EXPECT_EQ(floattest::Repr(x), std::string(mantissa) + " e2147483647");
    }
}

// ---- Whole-limb moves and Compact ------------------------------------------------------

TEST_F(FloatTest, MoveBaseRightDropsLimbs) {
    TBigFloat x;
    // Eighteen digits fill three limbs, so moving right by one drops the lowest six digits while
    // the exponent stays 18.
    Set(x, "123456789012345678", 18);  // limbs 345678, 789012, 123456
    Access::MoveBaseRight(x, 1);
    EXPECT_EQ(Mantissa(x), "123456789012");
    EXPECT_EQ(x.exponent, 18);
    Access::MoveBaseRight(x, 0);
    EXPECT_EQ(Mantissa(x), "123456789012");
    // Dropping every limb, or more limbs than there are, as with 7 on a one-limb number, ends in
    // the zero AssignZero gives, with exponent 1.
    Access::MoveBaseRight(x, 2);  // as many as there are: the zero of AssignZero
    EXPECT_TRUE(x.decpart.IsZero());
    EXPECT_EQ(x.exponent, 1);

    Set(x, "-5", -40);
    Access::MoveBaseRight(x, 7);
    EXPECT_TRUE(x.decpart.IsZero());
    EXPECT_EQ(x.exponent, 1);

    Set(x, "7", 1);
    // A negative count moves the other way, appending a zero limb, so the value 7 becomes the
    // mantissa 7000000.
    Access::MoveBaseRight(x, -1);  // a negative count moves left
    EXPECT_EQ(Mantissa(x), "7000000");
    EXPECT_EQ(x.exponent, 1);
}

TEST_F(FloatTest, MoveBaseLeftAppendsZeroLimbs) {
    TBigFloat x;
    Set(x, "-7", 3);
    // Each step appends whole zero limbs at the low end without touching sign or exponent.
    Access::MoveBaseLeft(x, 1);
    EXPECT_EQ(Mantissa(x), "-7000000");
    EXPECT_EQ(x.exponent, 3);
    Access::MoveBaseLeft(x, 2);
    EXPECT_EQ(x.decpart.Digits(), (std::vector<int64_t>{0, 0, 0, 7}));
    Access::MoveBaseLeft(x, -3);  // a negative count moves right
    EXPECT_EQ(Mantissa(x), "-7");

    x.AssignZero();
    // Zero stays a single zero limb with sign 0 whatever the count.
    Access::MoveBaseLeft(x, 4);
    EXPECT_EQ(x.decpart.Digits(), std::vector<int64_t>{0});
    EXPECT_EQ(x.decpart.GetSign(), 0);
}

TEST_F(FloatTest, CompactRemovesTrailingZerosOnly) {
    struct Row {
        const char* mantissa;
        const char* compacted;
    };
    // Trailing zeros go one decimal digit at a time, not only as whole limbs, so 12300 becomes
    // 123; a nonzero last digit stops it, as in the 24-digit row.
    const Row rows[] = {{"12300", "123"},
                        {"1000000", "1"},
                        {"-1200000000000", "-12"},
                        {"120000000000000000000001", "120000000000000000000001"},
                        {"123", "123"},
                        {"5000000000000000000000000000000", "5"}};
    for (const Row& row : rows) {
        TBigFloat x;
        Set(x, row.mantissa, 5);
        Access::Compact(x);
        EXPECT_EQ(Mantissa(x), row.compacted);
        EXPECT_EQ(x.exponent, 5);
    }
    TBigFloat zero;
    // Compacting zero keeps its exponent of -3.
    Set(zero, "0", -3);
    Access::Compact(zero);
    EXPECT_TRUE(zero.decpart.IsZero());
    EXPECT_EQ(zero.exponent, -3);
}

// ---- Mantissa shifts ------------------------------------------------------------------

struct ShiftCase {
    const char* value;
    int32_t count;
    const char* result;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.value << " by " << c.count; }

class ShiftLeftBase10Table : public FloatTestWithParam<ShiftCase> {};

TEST_P(ShiftLeftBase10Table, MultipliesByAPowerOfTen) {
    const ShiftCase& c = GetParam();
    TFloatInt m;
    m.Assign(std::string(c.value));
    Access::ShiftLeftBase10(m, c.count);
    // ConvertToDecimalString(false) gives the plain signed integer text of the mantissa.
    EXPECT_EQ(m.ConvertToDecimalString(false), c.result);
    // normal form: no zero limb on top
    EXPECT_TRUE(m.Digits().size() == 1 || m.Digits().back() != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShiftLeftBase10Table,
    ::testing::Values(ShiftCase{"999999", 3, "999999000"}, ShiftCase{"-42", 3, "-42000"},
                      ShiftCase{"123456", 6, "123456000000"}, ShiftCase{"1", 12, "1000000000000"},
                      ShiftCase{"999", 3, "999000"}, ShiftCase{"1234", 3, "1234000"},
                      ShiftCase{"5000001000001", 17, "500000100000100000000000000000"},
                      ShiftCase{"77", 0, "77"}, ShiftCase{"77", -3, "77"}, ShiftCase{"0", 5, "0"}),
    test_names::Printed{});

class ShiftRightBase10Table : public FloatTestWithParam<ShiftCase> {};

TEST_P(ShiftRightBase10Table, DividesByAPowerOfTenTruncating) {
    const ShiftCase& c = GetParam();
    TFloatInt m;
    m.Assign(std::string(c.value));
    Access::ShiftRightBase10(m, c.count);
    // Truncation goes toward zero: -123456789012 over 10^6 is -123456, and 123456789012 over 10^11
    // is 1.
    EXPECT_EQ(m.ConvertToDecimalString(false), c.result);
    if (m.ConvertToDecimalString(false) == "0") {
        // A result of zero, such as -5 shifted by one place, must also carry sign 0.
        EXPECT_EQ(m.GetSign(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShiftRightBase10Table,
                         ::testing::Values(ShiftCase{"123456789", 2, "1234567"}, ShiftCase{"-5", 1, "0"},
                                           ShiftCase{"-123456789012", 6, "-123456"},
                                           ShiftCase{"123456789012", 7, "12345"},
                                           ShiftCase{"123456789012", 12, "0"},
                                           ShiftCase{"123456789012", 13, "0"},
                                           ShiftCase{"123456789012", 11, "1"}, ShiftCase{"999", 0, "999"},
                                           ShiftCase{"999", -2, "999"}),
                         test_names::Printed{});

TEST_F(FloatTest, WholeLimbShiftsOfTheMantissa) {
    TFloatInt m;
    m.Assign(std::string("-1234567"));
    Access::ShiftLeftNum(m, 2);
    // Shifting left by two limbs puts two zero limbs under 234567 and 1 and keeps the minus sign.
    EXPECT_EQ(m.Digits(), (std::vector<int64_t>{0, 0, 234567, 1}));
    EXPECT_EQ(m.GetSign(), -1);
    Access::ShiftLeftNum(m, 0);
    // A negative count to ShiftRightNum leaves all four limbs.
    Access::ShiftRightNum(m, -1);
    EXPECT_EQ(m.Digits().size(), 4u);
    // Dropping three of the four limbs leaves the top limb 1; dropping that too gives zero with
    // sign 0.
    Access::ShiftRightNum(m, 3);
    EXPECT_EQ(m.ConvertToDecimalString(false), "-1");
    Access::ShiftRightNum(m, 1);
    EXPECT_EQ(m.GetSign(), 0);
    EXPECT_EQ(m.Digits(), std::vector<int64_t>{0});

    // 5000000000000 is limbs 0, 0 and 5, so dropping two leaves 5; 5000000 is limbs 0 and 5, so
    // dropping one leaves 5.
    m.Assign(std::string("5000000000000"));  // limbs 0, 0, 5
    Access::ShiftRightNum(m, 2);
    EXPECT_EQ(m.ConvertToDecimalString(false), "5");
    m.Assign(std::string("5000000"));
    Access::ShiftRightNum(m, 1);
    EXPECT_EQ(m.ConvertToDecimalString(false), "5");
}

}  // namespace
