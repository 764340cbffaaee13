// Representation, limb base, pool, text, addition, subtraction, comparison and
// machine-integer read-out of the big integers. Random operands are checked
// against Python by the oracle test; these are the edge cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "BigIntegers.h"
#include "Errors.h"
#include "Hooks.h"
#include "integer_support.h"
#include "TestNames.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::IntegerTest;
using bignum::testing::IsNormal;
using bignum::testing::Probe;

namespace {

// kMin's magnitude, 9223372036854775808, is one more than kMax and has no int64_t form, so cases
// built on it probe values just beyond machine range.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// ---- Decimal text in ------------------------------------------------------

struct TextCase {
    std::string text;
    // value is the expected decimal reading, sign the expected GetSign result (0 for zero), and
    // limbs the expected limbs, least significant first, in the fixture's base 1000000.
    std::string value;
    int32_t sign;
    std::vector<int64_t> limbs;
};

class TextIn : public IntegerTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextIn, ReadsDigitsSignsAndSkipsTheRest) {
    const TextCase& c = GetParam();
    Probe v(c.text);
    EXPECT_EQ(Dec(v), c.value);
    EXPECT_EQ(v.GetSign(), c.sign);
    EXPECT_EQ(v.Digits(), c.limbs);
}

// Any '-' anywhere makes the value negative and repeated ones do not cancel, so '1-2' reads -12
// and '--7' reads -7. Every other non-digit, including '+', '.', spaces and letters, is skipped,
// so '1.5' reads 15. Text with no digits or only zeros reads as zero with sign 0 and one zero
// limb, and 1000000 carries into a second limb as {0, 1}.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextIn,
    ::testing::Values(TextCase{"", "0", 0, {0}}, TextCase{"-", "0", 0, {0}}, TextCase{"-0", "0", 0, {0}},
                      TextCase{"-0000000", "0", 0, {0}}, TextCase{"1-2", "-12", -1, {12}},
                      TextCase{"5-", "-5", -1, {5}}, TextCase{"--7", "-7", -1, {7}}, TextCase{"+7", "7", 1, {7}},
                      TextCase{"1.5", "15", 1, {15}}, TextCase{"1 234 567", "1234567", 1, {234567, 1}},
                      TextCase{"abc", "0", 0, {0}}, TextCase{"000000000000123", "123", 1, {123}},
                      TextCase{"1000000", "1000000", 1, {0, 1}},
                      // Digits of other scripts are not decimal digits here.
                      TextCase{"\xD9\xA3" "4", "4", 1, {4}}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

// ---- Decimal text out and digit count -------------------------------------

struct OutCase {
    std::string value;
    // plain and grouped are the expected texts without and with thousands grouping; digits is the
    // expected DigitCount.
    std::string plain;
    std::string grouped;
    int32_t digits;
};
void PrintTo(const OutCase& c, std::ostream* os) { *os << c.value; }

class TextOut : public IntegerTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(TextOut, WritesDigitsGroupsAndCounts) {
    const OutCase& c = GetParam();
    const Probe v(c.value);
    EXPECT_EQ(v.ConvertToDecimalString(false), c.plain);
    EXPECT_EQ(v.ConvertToDecimalString(true), c.grouped);
    EXPECT_EQ(v.DigitCount(), c.digits);
}

// Zero counts as 0 digits, not 1, and the sign is not counted, so -5 gives 1. Groups of three run
// from the right and no separator comes between the minus sign and the first group; 1000000000
// plus 1000 has a zero middle group, giving 1,000,001,000 and 10 digits.
INSTANTIATE_TEST_SUITE_P(Values, TextOut,
                         ::testing::Values(OutCase{"0", "0", "0", 0}, OutCase{"-5", "-5", "-5", 1},
                                           OutCase{"9", "9", "9", 1}, OutCase{"10", "10", "10", 2},
                                           OutCase{"123", "123", "123", 3}, OutCase{"1000", "1000", "1,000", 4},
                                           OutCase{"1234", "1234", "1,234", 4},
                                           OutCase{"999999", "999999", "999,999", 6},
                                           OutCase{"1000000", "1000000", "1,000,000", 7},
                                           OutCase{"1234567", "1234567", "1,234,567", 7},
                                           OutCase{"-1234567", "-1234567", "-1,234,567", 7},
                                           OutCase{"1000001000", "1000001000", "1,000,001,000", 10}),
                         test_names::Printed{});

// The separator is process-wide state, so it is put back right after the call and before the
// check, and a failing expectation cannot leave a space separator for later tests.
TEST_F(IntegerTest, TextOutUsesTheProcessThousandSeparator) {
    const char saved = FormatSettings().ThousandSeparator;
    FormatSettings().ThousandSeparator = ' ';
    const std::string text = Probe("-1234567").ConvertToDecimalString(true);
    FormatSettings().ThousandSeparator = saved;
    EXPECT_EQ(text, "-1 234 567");
}

// Limbs {5, 0, 0} carry two zero limbs on top; the text skips them and reads 5 while GetLength
// still reports 3, so conversion leaves the object untrimmed. In base 1000000 the count 12 equals
// (3 - 1) * 6 plus no digits for the zero top limb.
TEST_F(IntegerTest, TextOutPassesOverZeroTopLimbsWithoutChangingTheObject) {
    Probe v;
    v.SetRaw({5, 0, 0}, 1);
    EXPECT_EQ(Dec(v), "5");
    EXPECT_EQ(v.GetLength(), 3);
    // The digit count reads the limbs as they stand.
    EXPECT_EQ(v.DigitCount(), 12);
}

// ---- Assignment from machine integers --------------------------------------

struct MachineCase {
    int64_t value;
    // Expected limbs, least significant first, with the sign kept apart: kMax splits from the low
    // end as 775807, 036854, 223372, 9, and kMin differs from it only in the lowest limb and the
    // sign.
    std::vector<int64_t> limbs;
    int32_t sign;
};
void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.value; }

class FromMachine : public IntegerTest, public ::testing::WithParamInterface<MachineCase> {};

// The constructor and Assign are two routes to the same value, and each must match every
// expectation.
TEST_P(FromMachine, SplitsIntoLimbs) {
    const MachineCase& c = GetParam();
    const Probe created(c.value);
    Probe assigned;
    assigned.Assign(c.value);
    for (const Probe* v : {&created, static_cast<const Probe*>(&assigned)}) {
        EXPECT_EQ(v->Digits(), c.limbs);
        EXPECT_EQ(v->GetSign(), c.sign);
        EXPECT_EQ(Dec(*v), std::to_string(c.value));
    }
}

// The most negative machine integer is an ordinary value like any other.
INSTANTIATE_TEST_SUITE_P(Values, FromMachine,
                         ::testing::Values(MachineCase{kMax, {775807, 36854, 223372, 9}, 1},
                                           MachineCase{kMin, {775808, 36854, 223372, 9}, -1},
                                           MachineCase{-1, {1}, -1}, MachineCase{0, {0}, 0},
                                           MachineCase{999999, {999999}, 1},
                                           MachineCase{-1000000, {0, 1}, -1}),
                         test_names::Printed{});

// other was built while the base was 100000; Assign from a machine integer rebuilds it in the base
// current at the call, 1000000, so 1234567 becomes limbs 234567 and 1. Both base changes succeed
// because no pool object is out.
TEST_F(IntegerTest, AssignFromMachineIntegerTakesTheCurrentBase) {
    SetBaseVal(100000);
    Probe other;  // base 100000
    SetBaseVal(1000000);
    other.Assign(int64_t{1234567});
    EXPECT_EQ(other.GetBase(), 1000000);
    EXPECT_EQ(other.Digits(), (std::vector<int64_t>{234567, 1}));
}

// kMin needs four limbs in base 1000000 and its magnitude has no int64_t form, so the last call
// checks that assignsmall still yields the exact value.
TEST_F(IntegerTest, AssignSmallKeepsTheBaseAndHandsLargeValuesOn) {
    Probe v;
    v.assignsmall(-42);
    EXPECT_EQ(Dec(v), "-42");
    v.assignsmall(0);
    EXPECT_TRUE(v.IsZero());
    v.assignsmall(kMin);
    EXPECT_EQ(Dec(v), "-9223372036854775808");
}

// Assign into an object of another base keeps the receiver's base: small stays base 100000 with
// power 5 and gets limbs 34567 and 12, while big keeps its limbs 234567 and 1.
TEST_F(IntegerTest, AssignBetweenBasesGoesThroughText) {
    SetBaseVal(100000);
    Probe small;
    SetBaseVal(1000000);
    const Probe big("1234567");
    small.Assign(big);
    EXPECT_EQ(small.GetBase(), 100000);
    EXPECT_EQ(small.Digits(), (std::vector<int64_t>{34567, 12}));
    EXPECT_EQ(small.GetBasePower(), 5);
    EXPECT_EQ(big.Digits(), (std::vector<int64_t>{234567, 1}));
}

// The cast picks the TInteger overload of Assign. With untrimmed limbs {12, 0, 0}, self-assignment
// leaves the trimmed form {12} and keeps sign -1.
TEST_F(IntegerTest, AssignToItselfKeepsTheValue) {
    Probe v("-123456789012");
    v.Assign(static_cast<const TInteger&>(v));
    EXPECT_EQ(Dec(v), "-123456789012");
    v.SetRaw({12, 0, 0}, -1);
    v.Assign(static_cast<const TInteger&>(v));
    EXPECT_EQ(v.Digits(), (std::vector<int64_t>{12}));
    EXPECT_EQ(v.GetSign(), -1);
}

// ---- Sign and size queries --------------------------------------------------

TEST_F(IntegerTest, SignQueries) {
    // SetSign keeps only the direction of its argument, -3 giving -1 and 7 giving 1; ChangeSign
    // leaves zero at sign 0; 1000000, whose lowest limb is 0, must read as even.
    Probe v("-3");
    EXPECT_TRUE(v.IsOdd());
    EXPECT_TRUE(v.IsNegative());
    v.AbsoluteValue();
    EXPECT_EQ(v.GetSign(), 1);
    v.SetSign(-3);
    EXPECT_EQ(v.GetSign(), -1);
    v.SetSign(7);
    EXPECT_EQ(v.GetSign(), 1);
    Probe zero;
    zero.ChangeSign();
    EXPECT_EQ(zero.GetSign(), 0);
    EXPECT_FALSE(Probe("1000000").IsOdd());
}

// A sign of 0 leaves a proper zero: later operations see 0, not stale limbs.
TEST_F(IntegerTest, SetSignZeroLeavesProperZero) {
    // With stale limbs kept, setting sign 1 and adding 5 would give 123456794 instead of 5.
    Probe v("123456789");
    v.SetSign(0);
    EXPECT_TRUE(v.IsZero());
    EXPECT_EQ(v.Digits(), (std::vector<int64_t>{0}));
    v.SetSign(1);
    v.Add(int64_t{5});
    EXPECT_EQ(Dec(v), "5");
}

// Trim drops zero top limbs and keeps the sign of a nonzero value; an all-zero or empty limb list
// becomes the one-limb zero with sign 0 although sign 1 was set. SetDigitLength pads zero limbs on
// top or cuts from the top, and a negative length throws ERangeError.
TEST_F(IntegerTest, TrimAndSetDigitLength) {
    Probe v;
    v.SetRaw({7, 0, 0}, -1);
    v.Trim();
    EXPECT_EQ(v.GetLength(), 1);
    EXPECT_EQ(v.GetSign(), -1);
    v.SetRaw({0, 0}, 1);
    v.Trim();
    EXPECT_EQ(v.Digits(), (std::vector<int64_t>{0}));
    EXPECT_EQ(v.GetSign(), 0);
    v.SetRaw({}, 1);
    v.Trim();
    EXPECT_TRUE(v.IsZero());
    v.SetRaw({1, 2, 3}, 1);
    v.SetDigitLength(5);
    EXPECT_EQ(v.Digits(), (std::vector<int64_t>{1, 2, 3, 0, 0}));
    v.SetDigitLength(1);
    EXPECT_EQ(v.Digits(), (std::vector<int64_t>{1}));
    EXPECT_THROW(v.SetDigitLength(-1), ERangeError);
}

// ---- Limb base --------------------------------------------------------------

struct BaseCase {
    int32_t requested;
    // base and power are the expected BaseVal and BasePower after SetBaseVal(requested); in every
    // case base is 10 to the power.
    int32_t base;
    int32_t power;
};
void PrintTo(const BaseCase& c, std::ostream* os) { *os << "requested " << c.requested; }

class LimbBase : public IntegerTest, public ::testing::WithParamInterface<BaseCase> {};

// The pool holds 20 objects afterwards and a pad taken from it uses the new base, so the pool is
// rebuilt rather than kept from the old base.
TEST_P(LimbBase, RoundsDownToAPowerOfTenAndRebuildsThePool) {
    const BaseCase& c = GetParam();
    SetBaseVal(c.requested);
    EXPECT_EQ(BaseVal(), c.base);
    EXPECT_EQ(BasePower(), c.power);
    EXPECT_EQ(ScratchPadPoolSize(), 20u);
    ScopedScratchPad pad;
    EXPECT_EQ(pad->GetBase(), c.base);
}

// Requests of 10 or less give 10 and requests above 1000000 are capped at 1000000; between them
// the table fixes the mapping, for example 109 gives 100 while 110 gives 1000.
INSTANTIATE_TEST_SUITE_P(Bases, LimbBase,
                         ::testing::Values(BaseCase{-5, 10, 1}, BaseCase{0, 10, 1}, BaseCase{5, 10, 1},
                                           BaseCase{10, 10, 1}, BaseCase{11, 100, 2}, BaseCase{101, 100, 2},
                                           BaseCase{109, 100, 2}, BaseCase{110, 1000, 3}, BaseCase{500, 1000, 3},
                                           BaseCase{10999, 10000, 4}, BaseCase{100000, 100000, 5},
                                           BaseCase{110000, 1000000, 6}, BaseCase{1000000, 1000000, 6},
                                           BaseCase{2000000, 1000000, 6}),
                         test_names::Printed{});

// Changing the base while objects are out would free objects in use: it is
// refused, and nothing changes.
TEST_F(IntegerTest, BaseChangeWhileObjectsAreTakenIsRefused) {
    TInteger& first = GetNextScratchPad(int64_t{11});
    TInteger& second = GetNextScratchPad(int64_t{22});
    // Two pool objects are out, so the change throws EInternalError and base, power and both
    // values stay; the pads are then released newest first, the order the pool accepts.
    EXPECT_THROW(SetBaseVal(100000), EInternalError);
    EXPECT_EQ(BaseVal(), 1000000);
    EXPECT_EQ(BasePower(), 6);
    EXPECT_EQ(ScratchPadsTaken(), 2u);
    EXPECT_EQ(Dec(first), "11");
    EXPECT_EQ(Dec(second), "22");
    ReleaseScratchPad(second);
    ReleaseScratchPad(first);
}

// BigIntegersInit sets base 100000 with power 5 and a pool of 20. BigIntegersDone throws
// EInternalError while a pad is out and, once all are back, empties the pool to size 0.
TEST_F(IntegerTest, ModuleStartUpAndShutDown) {
    BigIntegersInit();
    EXPECT_EQ(BaseVal(), 100000);
    EXPECT_EQ(BasePower(), 5);
    EXPECT_EQ(ScratchPadPoolSize(), 20u);
    {
        ScopedScratchPad taken;
        EXPECT_THROW(BigIntegersDone(), EInternalError);
    }
    BigIntegersDone();
    EXPECT_EQ(ScratchPadPoolSize(), 0u);
    // The pool grows again on demand after shut-down.
    {
        ScopedScratchPad again(int64_t{3});
        EXPECT_EQ(Dec(*again), "3");
    }
}

// thousand keeps base 1000 after the global change, so its limbs stay 567, 234, 1, and DigitCount
// gives 2 * 3 + 1 = 7.
TEST_F(IntegerTest, AnObjectKeepsItsOwnBase) {
    SetBaseVal(1000);
    Probe thousand("1234567");
    SetBaseVal(1000000);
    EXPECT_EQ(thousand.GetBase(), 1000);
    EXPECT_EQ(thousand.GetBasePower(), 3);
    EXPECT_EQ(thousand.Digits(), (std::vector<int64_t>{567, 234, 1}));
    EXPECT_EQ(thousand.DigitCount(), 7);
    EXPECT_EQ(Dec(thousand), "1234567");
}

// ---- Pool ---------------------------------------------------------------------

TEST_F(IntegerTest, PoolGrowsOneObjectAtATimeAndReleasesCutLimbs) {
    // The pool starts at 20, so the 21st take adds exactly one object. Each release cuts the long
    // value back to a single limb, and releasing runs newest first.
    std::vector<TInteger*> taken;
    for (int i = 0; i < 21; ++i) taken.push_back(&GetNextScratchPad(Probe("123456789012345678")));
    EXPECT_EQ(ScratchPadPoolSize(), 21u);
    EXPECT_EQ(ScratchPadsTaken(), 21u);
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        ReleaseScratchPad(**it);
        EXPECT_EQ((*it)->Digits().size(), 1u);
    }
    EXPECT_EQ(ScratchPadsTaken(), 0u);
}

// The references are read only after 40 objects beyond the first 20 were added, so each earlier
// one must still reach its own value after the pool grows.
TEST_F(IntegerTest, PoolObjectsKeepTheirAddressesWhenThePoolGrows) {
    std::vector<TInteger*> taken;
    for (int i = 0; i < 60; ++i) taken.push_back(&GetNextScratchPad(int64_t{i}));
    for (int i = 0; i < 60; ++i) EXPECT_EQ(Dec(*taken[static_cast<std::size_t>(i)]), std::to_string(i));
    while (!taken.empty()) {
        ReleaseScratchPad(*taken.back());
        taken.pop_back();
    }
}

// A pad can start from a big integer, from a machine integer including kMin, or from nothing,
// which gives zero; the scoped pads go back in reverse order of declaration at scope end.
TEST_F(IntegerTest, PoolTakesInitialValues) {
    const Probe big("-98765432109876543210");
    ScopedScratchPad fromBig(big);
    ScopedScratchPad fromMachine(kMin);
    ScopedScratchPad fromNothing;
    EXPECT_EQ(Dec(*fromBig), "-98765432109876543210");
    EXPECT_EQ(Dec(*fromMachine), "-9223372036854775808");
    EXPECT_TRUE(fromNothing->IsZero());
    EXPECT_EQ(ScratchPadsTaken(), 3u);
}

// Releasing first while second is out, releasing an object that never came from the pool, and
// releasing first a second time each throw EInternalError and leave the taken count as it was.
TEST_F(IntegerTest, ReleaseOutOfOrderIsCaughtAndChangesNothing) {
    TInteger& first = GetNextScratchPad(int64_t{1});
    TInteger& second = GetNextScratchPad(int64_t{2});
    const Probe outsider(7);
    EXPECT_THROW(ReleaseScratchPad(first), EInternalError);
    EXPECT_THROW(ReleaseScratchPad(const_cast<Probe&>(outsider)), EInternalError);
    EXPECT_EQ(ScratchPadsTaken(), 2u);
    ReleaseScratchPad(second);
    ReleaseScratchPad(first);
    EXPECT_THROW(ReleaseScratchPad(first), EInternalError);
    EXPECT_EQ(ScratchPadsTaken(), 0u);
}

// The throw unwinds the scope, so both destructors hand their pads back before the catch runs.
TEST_F(IntegerTest, ScopedScratchPadGivesBackOnException) {
    try {
        ScopedScratchPad a(int64_t{1});
        ScopedScratchPad b(int64_t{2});
        EXPECT_EQ(ScratchPadsTaken(), 2u);
        throw EIntOverflow();
    } catch (const EIntOverflow&) {
    }
    EXPECT_EQ(ScratchPadsTaken(), 0u);
}

// ---- Addition and subtraction -------------------------------------------------

struct SumCase {
    std::string a;
    std::string b;
    std::string sum;
    std::string difference;
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.a << " and " << c.b; }

class AddSubtract : public IntegerTest, public ::testing::WithParamInterface<SumCase> {};

// b is read again after both calls, so an operation that altered its operand in passing fails even
// with right results.
TEST_P(AddSubtract, SignedResultsInNormalForm) {
    const SumCase& c = GetParam();
    Probe sum(c.a), difference(c.a);
    const Probe b(c.b);
    sum.Add(b);
    difference.Subtract(b);
    EXPECT_EQ(Dec(sum), c.sum);
    EXPECT_EQ(Dec(difference), c.difference);
    EXPECT_EQ(Dec(b), c.b);
    EXPECT_TRUE(IsNormal(sum));
    EXPECT_TRUE(IsNormal(difference));
}

// The cases cross limb boundaries both ways, mix signs so that a sum becomes a difference of
// magnitudes, and put zero on each side, where 0 - (-7) gives 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddSubtract,
    ::testing::Values(SumCase{"999999", "1", "1000000", "999998"}, SumCase{"1000000", "-1", "999999", "1000001"},
                      SumCase{"1000000000000000000", "-1", "999999999999999999", "1000000000000000001"},
                      SumCase{"5", "-5", "0", "10"}, SumCase{"3", "-5", "-2", "8"}, SumCase{"-3", "5", "2", "-8"},
                      SumCase{"0", "-7", "-7", "7"}, SumCase{"-7", "0", "-7", "-7"}, SumCase{"0", "0", "0", "0"},
                      SumCase{"-999999999999", "-1", "-1000000000000", "-999999999998"},
                      SumCase{"1", "999999999999999999999999", "1000000000000000000000000",
                              "-999999999999999999999998"}),
    test_names::Printed{});

// 999999 + 1 carries into a second limb and subtracting 1 trims back to one; 1000000000000000000
// is limbs 0, 0, 0, 1, and taking 1 borrows through all three zero limbs, leaving three limbs of
// 999999.
TEST_F(IntegerTest, LimbCountsAfterCarryAndBorrow) {
    Probe v("999999");
    v.Add(int64_t{1});
    EXPECT_EQ(v.GetLength(), 2);
    v.Subtract(int64_t{1});
    EXPECT_EQ(v.GetLength(), 1);
    Probe borrow("1000000000000000000");
    borrow.Subtract(int64_t{1});
    EXPECT_EQ(borrow.Digits(), (std::vector<int64_t>{999999, 999999, 999999}));
}

// Adding v to itself doubles it to 246913578; subtracting it from itself must give a zero with
// sign 0.
TEST_F(IntegerTest, OperandMayBeTheReceiver) {
    Probe v("123456789");
    v.Add(v);
    EXPECT_EQ(Dec(v), "246913578");
    v.Subtract(v);
    EXPECT_EQ(Dec(v), "0");
    EXPECT_EQ(v.GetSign(), 0);
}

struct MachineSumCase {
    std::string a;
    int64_t n;
    std::string sum;
    std::string difference;
    // Expected result of comparing a with n.
    int32_t compare;
};
void PrintTo(const MachineSumCase& c, std::ostream* os) { *os << c.a << " and " << c.n; }

class MachineOperand : public IntegerTest, public ::testing::WithParamInterface<MachineSumCase> {};

TEST_P(MachineOperand, AddSubtractCompare) {
    const MachineSumCase& c = GetParam();
    Probe sum(c.a), difference(c.a);
    sum.Add(c.n);
    difference.Subtract(c.n);
    EXPECT_EQ(Dec(sum), c.sum);
    EXPECT_EQ(Dec(difference), c.difference);
    EXPECT_EQ(Probe(c.a).Compare(c.n), c.compare);
}

// 0 - kMin and kMin + kMin give magnitudes beyond int64_t, 9223372036854775808 and
// 18446744073709551616, which only fit as big integers; the compare column covers one below kMin,
// kMin itself and 1 against kMax.
INSTANTIATE_TEST_SUITE_P(
    Cases, MachineOperand,
    ::testing::Values(MachineSumCase{"10", -15, "-5", "25", 1}, MachineSumCase{"7", 7, "14", "0", 0},
                      MachineSumCase{"0", kMin, "-9223372036854775808", "9223372036854775808", 1},
                      MachineSumCase{"-9223372036854775808", kMin, "-18446744073709551616", "0", 0},
                      MachineSumCase{"-9223372036854775809", kMin, "-18446744073709551617", "-1", -1},
                      MachineSumCase{"1", kMax, "9223372036854775808", "-9223372036854775806", -1}),
    test_names::Printed{});

// The operand of Subtract is never negated in place, so it keeps its value
// even when the operation is interrupted.
TEST_F(IntegerTest, SubtractLeavesItsOperandAlsoWhenInterrupted) {
    Probe receiver("10");
    const Probe minusFour("-4");
    receiver.Subtract(minusFour);
    EXPECT_EQ(Dec(receiver), "14");
    EXPECT_EQ(minusFour.GetSign(), -1);

    Probe poisoned;
    poisoned.SetRaw({kMax}, -1);  // a limb far outside the base: the sum overflows
    Probe big;
    big.SetRaw({kMax}, 1);
    // kMax - (-kMax) adds two kMax limbs, which overflows int64_t; after the throw poisoned must
    // still read sign -1 and limb kMax.
    EXPECT_THROW(big.Subtract(poisoned), EIntOverflow);
    EXPECT_EQ(poisoned.GetSign(), -1);
    EXPECT_EQ(poisoned.Digits(), (std::vector<int64_t>{kMax}));
}

// Operands outside normal form can make the magnitude order come out wrong;
// the subtraction then refuses instead of returning a wrong difference.
TEST_F(IntegerTest, SubtractErrorIsALogicError) {
    Probe minuend;
    minuend.SetRaw({5, 0}, 1);  // a zero limb on top: looks longer than it is
    const Probe subtrahend(7);
    try {
        // 5 with a zero limb on top has two limbs against the one of 7, so it looks larger and the
        // magnitude difference 5 - 7 cannot be formed; the call throws EInternalError with that
        // message and leaves 7 unchanged.
        minuend.Subtract(subtrahend);
        FAIL() << "no error";
    } catch (const EInternalError& e) {
        EXPECT_STREQ(e.what(), "Subtract error");
    }
    EXPECT_EQ(Dec(subtrahend), "7");
}

// ---- Comparison and read-out ----------------------------------------------------

struct CompareCase {
    std::string a;
    std::string b;
    int32_t result;
};
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class Comparison : public IntegerTest, public ::testing::WithParamInterface<CompareCase> {};

// Each pair is compared both ways, so the result must flip sign with the order of the operands.
TEST_P(Comparison, OrdersSignedValues) {
    const CompareCase& c = GetParam();
    const Probe a(c.a), b(c.b);
    EXPECT_EQ(a.Compare(b), c.result);
    EXPECT_EQ(b.Compare(a), -c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, Comparison,
                         ::testing::Values(CompareCase{"-5", "3", -1}, CompareCase{"-5", "-3", -1},
                                           CompareCase{"-3", "-5", 1}, CompareCase{"0", "-1", 1},
                                           CompareCase{"0", "0", 0}, CompareCase{"1000000", "999999", 1},
                                           CompareCase{"123456789123", "123456789124", -1},
                                           CompareCase{"-123456789123", "-123456789123", 0}),
                         test_names::Printed{});

// Only magnitudes count: -7 beats 5, and -5 equals 5.
TEST_F(IntegerTest, AbsCompareIgnoresSigns) {
    EXPECT_EQ(Probe("-7").AbsCompare(Probe("5")), 1);
    EXPECT_EQ(Probe("-5").AbsCompare(Probe("5")), 0);
    EXPECT_EQ(Probe("0").AbsCompare(Probe("0")), 0);
}

struct ReadOutCase {
    std::string value;
    bool fits;
};

// The value names the case; the bytes of the struct would show a pointer.
void PrintTo(const ReadOutCase& c, std::ostream* os) { *os << c.value << (c.fits ? " fits" : " does not fit"); }

class ReadOut : public IntegerTest, public ::testing::WithParamInterface<ReadOutCase> {};

// n starts at 12345 as a marker: on success it must hold the value, on failure it must keep the
// marker, and the big integer must not change either way.
TEST_P(ReadOut, DeliversEveryMachineInteger) {
    const ReadOutCase& c = GetParam();
    const Probe v(c.value);
    int64_t n = 12345;
    ASSERT_EQ(v.ConvertToInt64(n), c.fits);
    if (c.fits)
        EXPECT_EQ(std::to_string(n), c.value);
    else
        EXPECT_EQ(n, 12345) << "N must stay untouched";
    EXPECT_EQ(Dec(v), c.value);
}

// Both int64_t extremes fit and one past each does not; a 30-digit value checks a case far
// outside.
INSTANTIATE_TEST_SUITE_P(Cases, ReadOut,
                         ::testing::Values(ReadOutCase{"9223372036854775807", true},
                                           ReadOutCase{"9223372036854775808", false},
                                           ReadOutCase{"-9223372036854775807", true},
                                           ReadOutCase{"-9223372036854775808", true},
                                           ReadOutCase{"-9223372036854775809", false}, ReadOutCase{"0", true},
                                           ReadOutCase{"12345", true},
                                           ReadOutCase{"100000000000000000000000000000", false}),
                         test_names::Printed{});

}  // namespace
