// The keypad's base conversion and digit grouping, without the window.
#include <gtest/gtest.h>

#include <QString>

#include "Hooks.h"
#include "Zerbic.h"
#include "float_test_support.h"
#include "TestNames.h"

namespace {


using zerbic::Zerbic;

// Runs the conversion with a callback that spaces its result in groups of n on each side of the
// point. The tests compare this with the plain conversion to see what output grouping adds.
QString Grouped(int n, int srcBase, const QString& number, int trgBase, int precision) {
    return Zerbic(srcBase, number, trgBase, precision,
                  [n](const QString& r) { return zerbic::InsertMySpaces(r, n); });
}

// One grouping example: the input text, the group size and the text expected back. The GroupPart
// and InsertMySpaces tables both use it.
struct GroupCase {
    const char* text;
    int n;
    const char* grouped;
};

class GroupPartTest : public ::testing::TestWithParam<GroupCase> {};

// Groups are counted from the right, so only the leftmost group can be short ("0625" by 3 gives "0
// 625"). A text of n characters or fewer, or an empty text, comes back unchanged.
TEST_P(GroupPartTest, SpacesCountFromTheRightEnd) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(zerbic::GroupPart(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.grouped));
}

INSTANTIATE_TEST_SUITE_P(Rule, GroupPartTest,
                         ::testing::Values(GroupCase{"10101010", 4, "1010 1010"},
                                           GroupCase{"1234567", 3, "1 234 567"},
                                           GroupCase{"1010", 4, "1010"},
                                           GroupCase{"0625", 3, "0 625"},
                                           GroupCase{"01011", 4, "0 1011"},
                                           GroupCase{"123", 3, "123"},
                                           GroupCase{"7", 4, "7"},
                                           GroupCase{"", 3, ""}),
                         test_names::Named{[](const auto& c) {
                             return test_names::Spelled(c.text) + "_by_" + std::to_string(c.n);
                         }});

class InsertMySpacesTest : public ::testing::TestWithParam<GroupCase> {};

// The text's own spaces are removed first, so regrouping an already grouped text gives the same
// result as grouping the bare one. The fraction is also grouped from its right end ("0625" gives
// "0 625"), and a trailing point with nothing after it is kept.
TEST_P(InsertMySpacesTest, GroupsEachSideOfThePoint) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(zerbic::InsertMySpaces(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.grouped));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, InsertMySpacesTest,
    ::testing::Values(GroupCase{"1234567.0625", 3, "1 234 567.0 625"},
                      GroupCase{"1 2345 67.06 25", 3, "1 234 567.0 625"},  // old spaces go first
                      GroupCase{"0.00011001", 4, "0.0001 1001"},
                      GroupCase{"111111111", 4, "1 1111 1111"},
                      GroupCase{"1.", 4, "1."},
                      GroupCase{"12345.", 3, "12 345."},
                      GroupCase{"0.0", 4, "0.0"},
                      GroupCase{"123", 3, "123"}),
    test_names::Named{[](const auto& c) {
        return test_names::Spelled(c.text) + "_by_" + std::to_string(c.n);
    }});

// Item 2 is the one the conversion test passes for a decimal target, and it gives groups of 3. The
// other items shown give 4.
TEST(GroupSizeTest, DecimalItemGroupsByThreeOthersByFour) {
    EXPECT_EQ(zerbic::GroupSize(0), 4);
    EXPECT_EQ(zerbic::GroupSize(1), 4);
    EXPECT_EQ(zerbic::GroupSize(2), 3);
    EXPECT_EQ(zerbic::GroupSize(3), 4);
}

struct ByteCase {
    const char* text;
    int value;
};

class MyStrToByteTest : public ::testing::TestWithParam<ByteCase> {};

// Every written form of zero ("0", "00", "0.0", "0,0") reads as 0. A nonzero fraction such as
// "0.5" reads as 255, as do empty or starred texts, so a test for zero on the byte never mistakes
// them for zero. Plain hexadecimal texts read by their first two digits ("1F5" gives 0x1F).
TEST_P(MyStrToByteTest, ReadsTheZeroTestsTexts) {
    EXPECT_EQ(zerbic::MyStrToByte(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MyStrToByteTest,
    ::testing::Values(ByteCase{"0", 0}, ByteCase{"7", 7}, ByteCase{"A", 10}, ByteCase{"0.0", 0},
                      ByteCase{"0,0", 0}, ByteCase{"00", 0}, ByteCase{"000", 0},
                      ByteCase{"0.5", 255}, ByteCase{"0,0625", 255}, ByteCase{"12", 0x12},
                      ByteCase{"1F5", 0x1F}, ByteCase{"ff", 255},
                      // outside the conversion's use: never read as zero
                      ByteCase{"", 255}, ByteCase{"****", 255}, ByteCase{"*", 255}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

// Maps the decimal text of a value 0 to 15 to its single hexadecimal digit. Both zero fractions,
// with a dot or a comma, also map to "0".
TEST(MyStrToDigitTest, NormalTextsOfZeroToFifteen) {
    const char* texts[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                           "8", "9", "10", "11", "12", "13", "14", "15"};
    const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                            "8", "9", "A", "B", "C", "D", "E", "F"};
    for (int v = 0; v < 16; ++v) EXPECT_EQ(zerbic::MyStrToDigit(texts[v]), QString(digits[v])) << v;
    EXPECT_EQ(zerbic::MyStrToDigit("0.0"), "0");
    EXPECT_EQ(zerbic::MyStrToDigit("0,0"), "0");
}

// Removes at most one "0", and only from the end. Three hundred zeros therefore keep 299, "0"
// becomes empty, and a text ending in another digit is left as it is.
TEST(DelLastZeroTest, DropsOneTrailingZeroOnly) {
    EXPECT_EQ(zerbic::DelLastZero(""), "");
    EXPECT_EQ(zerbic::DelLastZero("0"), "");
    EXPECT_EQ(zerbic::DelLastZero("0100"), "010");
    EXPECT_EQ(zerbic::DelLastZero("0101"), "0101");
    EXPECT_EQ(zerbic::DelLastZero(QString(300, QLatin1Char('0'))), QString(299, QLatin1Char('0')));
}

TEST(DigitToIntTest, UpperAndLowerCase) {
    const QString upper = "0123456789ABCDEF";
    const QString lower = "0123456789abcdef";
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(zerbic::DigitToInt(upper[v]), v);
        EXPECT_EQ(zerbic::DigitToInt(lower[v]), v);
    }
}

// precision is the number of fraction digits asked of the target base. grouped is the same result
// with the target base's grouping applied.
struct ConversionCase {
    int src;
    const char* number;
    int trg;
    int precision;
    const char* result;
    const char* grouped;  // with output grouping on, by the target base's group size
};

class ZerbicExampleTest : public ::testing::TestWithParam<ConversionCase> {};

// Each case is checked twice: once plain, and once grouped by the size the target base would use.
TEST_P(ZerbicExampleTest, ConvertsAndGroups) {
    const ConversionCase& c = GetParam();
    const QString number = QString::fromUtf8(c.number);
    EXPECT_EQ(Zerbic(c.src, number, c.trg, c.precision), QString::fromUtf8(c.result));
    // A decimal target groups by GroupSize(2), which is 3; every other target groups by
    // GroupSize(0), which is 4.
    const int n = zerbic::GroupSize(c.trg == 10 ? 2 : 0);
    EXPECT_EQ(Grouped(n, c.src, number, c.trg, c.precision), QString::fromUtf8(c.grouped));
}

// "0.3" to binary at 4 digits gives "0.010", which is "0.0100" less one trailing zero. A fraction
// that converts to nothing leaves a bare point ("1.0" gives "1."). When the bases are equal the
// text comes back as typed ("1." stays "1.").
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ZerbicExampleTest,
    ::testing::Values(ConversionCase{2, "1010.1", 10, 4, "10.5", "10.5"},
                      ConversionCase{10, "0.1", 2, 4, "0.0001", "0.0001"},
                      ConversionCase{10, "0.3", 2, 4, "0.010", "0.010"},
                      ConversionCase{10, "0.10", 2, 8, "0.00011001", "0.0001 1001"},
                      ConversionCase{16, "FF.8", 8, 4, "377.4", "377.4"},
                      ConversionCase{16, "0.1", 10, 4, "0.0625", "0.0 625"},
                      ConversionCase{8, "777", 2, 0, "111111111", "1 1111 1111"},
                      ConversionCase{2, "1.0", 10, 4, "1.", "1."},
                      ConversionCase{10, "1.", 2, 0, "1", "1"},
                      ConversionCase{2, "1.", 2, 0, "1.", "1."}),
    test_names::Named{[](const auto& c) {
        return test_names::Spelled(c.number) + "_base" + std::to_string(c.src) + "_to_" + std::to_string(c.trg);
    }});

// A fraction written as zeros keeps the point ("0.0" gives "0.") but loses its digits. When the
// bases are equal only the spaces go ("1010 1010" gives "10101010"). Lowercase hexadecimal reads
// like uppercase. With precision 0 a nonzero fraction still leaves the point ("0.5" gives "0.").
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ZerbicExampleTest,
    ::testing::Values(ConversionCase{10, "0.0", 2, 4, "0.", "0."},
                      ConversionCase{16, "1.000", 2, 12, "1.", "1."},
                      ConversionCase{8, "1.", 16, 0, "1", "1"},
                      ConversionCase{10, "1.", 10, 0, "1.", "1."},
                      ConversionCase{10, "0.0", 10, 4, "0.0", "0.0"},
                      ConversionCase{2, "1010 1010", 2, 0, "10101010", "1010 1010"},
                      ConversionCase{2, "0.1", 10, 4, "0.5", "0.5"},
                      ConversionCase{10, "255", 16, 0, "FF", "FF"},
                      ConversionCase{10, "255", 8, 0, "377", "377"},
                      ConversionCase{10, "255", 2, 0, "11111111", "1111 1111"},
                      ConversionCase{2, "11111111", 10, 0, "255", "255"},
                      ConversionCase{16, "ff.8", 8, 4, "377.4", "377.4"},
                      ConversionCase{16, "0.5", 10, 0, "0.", "0."},
                      ConversionCase{16, "FFFFF", 10, 0, "1048575", "1 048 575"},
                      ConversionCase{10, "1048575.5", 16, 36, "FFFFF.8", "F FFFF.8"},
                      // no digit in front of the point (never typed): the whole part is 0
                      ConversionCase{2, ".1", 10, 4, "0.5", "0.5"},
                      ConversionCase{10, "", 2, 4, "0", "0"},
                      ConversionCase{10, ".", 2, 4, "0", "0"}),
    test_names::Named{[](const auto& c) {
        return test_names::Spelled(c.number) + "_base" + std::to_string(c.src) + "_to_" + std::to_string(c.trg);
    }});

// Every spelling of zero, with a point or spaces, gives a bare "0" for all sixteen base pairs,
// grouped or not.
TEST(ZerbicTest, ZeroGivesZeroForEveryPairOfBases) {
    for (int src : {2, 8, 10, 16})
        for (int trg : {2, 8, 10, 16})
            for (const char* zero : {"0", "0.", "0 ", " 0 ."}) {
                EXPECT_EQ(Zerbic(src, zero, trg, 4), "0") << src << "->" << trg << " '" << zero << "'";
                EXPECT_EQ(Grouped(3, src, zero, trg, 4), "0");
            }
}

// The fraction stops at its last digit when it ends, and otherwise gives
// exactly the requested number of digits less one trailing "0". 0.1 in binary
// is 0.0 followed by the period 0011 repeated, so a digit count that ends on a
// "0" of the period loses it and one that ends on a "1" keeps it.
TEST(ZerbicTest, LongFractionLosesOneTrailingZero) {
    // Binary digit k of 0.1, counting k from 1 after the point. For example k = 1..3 give '0', k =
    // 4 and 5 give '1', and k = 6 and 7 give '0', which spells 0.00011001.
    auto binaryDigitOfOneTenth = [](int k) { return k >= 2 && (k - 2) % 4 >= 2 ? '1' : '0'; };
    // At precision 256, (256 - 2) % 4 = 2, so the last digit is '1' and all 256 digits stay. At
    // precision 255 the last digit is '0' and is dropped, leaving 254.
    for (int precision : {255, 256, 299, 300, 301}) {
        QString digits;
        for (int k = 1; k <= precision; ++k) digits += QLatin1Char(binaryDigitOfOneTenth(k));
        const QString result = Zerbic(10, "0.1", 2, precision);
        EXPECT_EQ(result, "0." + zerbic::DelLastZero(digits)) << precision;
        const bool endsOnZero = binaryDigitOfOneTenth(precision) == '0';
        // The result is the "0." prefix, two characters, plus the fraction digits that remain.
        EXPECT_EQ(result.size(), 2 + precision - (endsOnZero ? 1 : 0)) << precision;
    }
}

// The result's point is "." whatever the process-wide decimal separator is, and
// the zero tests still stop only at zero.
TEST(ZerbicTest, CommaAsDecimalSeparator) {
    // Puts back both process-wide separators when the test's scope ends, so later tests start from
    // the values found here.
    struct Restore {
        char saved = bignum::FormatSettings().DecimalSeparator;
        char savedThousands = bignum::FormatSettings().ThousandSeparator;
        ~Restore() {
            bignum::FormatSettings().DecimalSeparator = saved;
            bignum::FormatSettings().ThousandSeparator = savedThousands;
        }
    } restore;
    // These are taken with the separators as they are found. The same conversions are repeated
    // after switching to a comma point and a dot thousands separator, and must match.
    const QString dotted[] = {Zerbic(2, "1010.1", 10, 4), Zerbic(10, "0.3", 2, 4),
                              Zerbic(16, "0.1", 10, 4), Zerbic(10, "0.10", 2, 8)};
    bignum::FormatSettings().DecimalSeparator = ',';
    bignum::FormatSettings().ThousandSeparator = '.';
    EXPECT_EQ(Zerbic(2, "1010.1", 10, 4), dotted[0]);
    EXPECT_EQ(Zerbic(10, "0.3", 2, 4), dotted[1]);
    EXPECT_EQ(Zerbic(16, "0.1", 10, 4), dotted[2]);
    EXPECT_EQ(Zerbic(10, "0.10", 2, 8), dotted[3]);
    // Pins the dotted form, so the comparisons above cannot pass with both sides using a comma.
    EXPECT_EQ(dotted[0], "10.5");
}

// Past 10^100 in the whole part and past the place values that are exact at the
// old fixed precisions, a round trip through another base must give the number
// back digit for digit.
TEST(ZerbicTest, LongNumbersSurviveRoundTrips) {
    // A whole part of 150 decimal digits: a 9 followed by 149 sevens.
    const QString whole10 = "9" + QString(149, QLatin1Char('7'));      // about 10^150
    const QString whole16 = "F" + QString(199, QLatin1Char('3'));      // about 16^200
    EXPECT_EQ(Zerbic(16, Zerbic(10, whole10, 16, 0), 10, 0), whole10);
    EXPECT_EQ(Zerbic(2, Zerbic(16, whole16, 2, 0), 16, 0), whole16);
    EXPECT_EQ(Zerbic(8, Zerbic(16, whole16, 8, 0), 16, 0), whole16);
    // 200 hexadecimal fraction digits: beyond the 92 whose place values fit 260 digits.
    const QString frac16 = "0." + QString(199, QLatin1Char('A')) + "5";
    // Each hexadecimal digit is exactly four bits, so 200 digits convert exactly into 800 binary
    // digits.
    const QString inBinary = Zerbic(16, frac16, 2, 4 * 200);
    // The last hexadecimal digit, 5, is 0101 in binary. It ends on a "1", so no trailing zero is
    // dropped and the length is 2 + 800.
    EXPECT_EQ(inBinary.size(), 2 + 4 * 200);  // ends in ...0101: the last bit is a "1"
    EXPECT_EQ(Zerbic(2, inBinary, 16, 200), frac16);
    // 2^-400 equals 5^400 / 10^400, whose last decimal digit is 5. It therefore has exactly 400
    // decimal fraction digits, and a precision of 400 each way returns it unchanged.
    const QString frac2 = "0." + QString(399, QLatin1Char('0')) + "1";  // 2^-400
    EXPECT_EQ(Zerbic(10, Zerbic(2, frac2, 10, 400), 2, 400), frac2);
}

// Events are processed once per digit read and once per digit written, in the
// whole part and in the fraction, so that a long conversion of either keeps the
// window painting.
TEST(ZerbicTest, ProcessesEventsPerDigit) {
    int calls = 0;
    // Counts every event-processing call. Restore puts the previous hook back when the test's
    // scope ends.
    auto previous = bignum::SetProcessMessagesHook([&calls] { ++calls; });
    struct Restore {
        bignum::ProcessMessagesHook hook;
        ~Restore() { bignum::SetProcessMessagesHook(hook); }
    } restore{previous};

    // One conversion and the number of event calls it must make.
    struct Count {
        int src;
        const char* number;
        int trg;
        int precision;
        int calls;
    };
    for (const Count& c : {
             // The expected count is the digits read plus the digits written, for example 4 binary
             // digits read and "10" written. A fraction that ends early writes fewer digits.
             // Converting zero, or converting between equal bases, makes no call.
             Count{2, "1010", 10, 0, 4 + 2},         // "10"
             Count{10, "255", 2, 0, 3 + 8},          // "11111111"
             Count{16, "FF.8", 8, 4, 2 + 1 + 3 + 1},  // "377.4": the fraction ends after one digit
             Count{10, "0.3", 2, 4, 1 + 4},          // "0.010": four passes, the last "0" dropped
             Count{8, "7.", 16, 0, 1 + 1},           // "7"
             Count{10, "0", 2, 0, 0},
             Count{2, "101.1", 2, 4, 0},             // equal bases convert nothing
         }) {
        // The counter is reset before each case, so each count covers one conversion only.
        calls = 0;
        Zerbic(c.src, c.number, c.trg, c.precision);
        EXPECT_EQ(calls, c.calls) << c.number;
    }
}

}  // namespace
