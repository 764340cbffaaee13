// Text in and out, and the conversions to and from machine numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "BigFloats.h"
#include "Errors.h"
#include "float_test_support.h"
#include "TestNames.h"

namespace {

using namespace bignum;
using floattest::FloatTest;
using floattest::FloatTestWithParam;
using floattest::Mantissa;
using floattest::MessageRecorder;
using floattest::SeparatorGuard;
using floattest::Set;

// Replaces "." in an expected text by the decimal separator in use and ","
// by the thousands separator.
std::string Localised(std::string text, char decimal, char thousands) {
    // One pass swaps each character only once, so the comma format can turn "." into "," and ","
    // into "." without the second rule undoing the first.
    for (char& c : text) {
        if (c == '.')
            c = decimal;
        else if (c == ',')
            c = thousands;
    }
    return text;
}

// The two number formats every text test runs under: (decimal, thousands).
const auto kFormats = ::testing::Values(std::make_tuple('.', ','), std::make_tuple(',', '.'));
// A format of kFormats in a test name: its decimal separator.
std::string FormatName(const std::tuple<char, char>& format) { return std::get<0>(format) == '.' ? "point" : "comma"; }

// ---- Text out ------------------------------------------------------------------

struct ShowCase {
    // Signed digits as Set takes them, trailing zeros included; the value is 0.mantissa times ten
    // to the exponent, so "12345" with exponent 3 is 123.45.
    const char* mantissa;
    int32_t exponent;
    // Precision setting passed to the constructor; it decides how many digits the views keep and
    // when the normal view gives "****".
    int32_t sigdigits;
    // Expected normal view, written with "." and "," and localised before the comparison.
    const char* normal;
    const char* scientific;
};

// Used both to print a failing parameter and, through PrintToString, to build the test name, so
// two rows must never print alike.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.mantissa << " e" << c.exponent << " sig " << c.sigdigits; }

class ShowTable : public FloatTestWithParam<std::tuple<ShowCase, std::tuple<char, char>>> {};

TEST_P(ShowTable, WritesBothViews) {
    const auto& [c, format] = GetParam();
    const auto [decimal, thousands] = format;
    // The guard restores the previous separators when the test ends, so later tests see the
    // original format.
    SeparatorGuard guard(decimal, thousands);
    TBigFloat x(c.sigdigits);
    Set(x, c.mantissa, c.exponent);
    EXPECT_EQ(x.ConvertToString(TView::normal), Localised(c.normal, decimal, thousands));
    EXPECT_EQ(x.ConvertToString(TView::Scientific), Localised(c.scientific, decimal, thousands));
    // any other view value is the normal one
    EXPECT_EQ(x.ConvertToString(static_cast<TView>(7)), Localised(c.normal, decimal, thousands));
    // the receiver is not changed
    EXPECT_EQ(Mantissa(x), c.mantissa);
    EXPECT_EQ(x.exponent, c.exponent);
}

// Row "1" e17 at 16 digits gives "****" while e16 still prints; likewise e-16 prints and e-17 does
// not, and a zero with e17 also gives "****". The normal view cuts "12345678901234567890" to 16
// digits, while the scientific view keeps 17, one more than the setting.
const ShowCase kShowCases[] = {
    {"12345", 3, 16, "123.45", "1.2345 E 2"},
    {"1", 3, 16, "100", "1.0 E 2"},
    {"100", 3, 16, "100", "1.0 E 2"},
    {"1", 1, 16, "1", "1.0 E 0"},
    {"10", 1, 16, "1.0", "1.0 E 0"},
    {"150", 1, 16, "1.5", "1.5 E 0"},
    {"5", 0, 16, "0.5", "5.0 E -1"},
    {"-5", -1, 16, "-0.05", "-5.0 E -2"},
    {"-999", 5, 16, "-99900", "-9.99 E 4"},
    // the zero texts
    {"0", 0, 16, "0.0", "0.0 E 0"},
    {"0", 1, 16, "0", "0.0 E 0"},
    {"0", 3, 16, "000", "0.0 E 0"},
    {"0", -2, 16, "0.0", "0.0 E 0"},
    // the "****" boundaries: the exponent against the precision setting
    {"1", 16, 16, "1000000000000000", "1.0 E 15"},
    {"1", 17, 16, "****", "1.0 E 16"},
    {"1", -16, 16, "0.00000000000000001", "1.0 E -17"},
    {"1", -17, 16, "****", "1.0 E -18"},
    {"0", 17, 16, "****", "0.0 E 0"},
    // long mantissas are cut, never rounded
    {"12345678901234567890", 2, 16, "12.34567890123456", "1.2345678901234567 E 1"},
    {"12345678901234567890", 16, 16, "1234567890123456", "1.2345678901234567 E 15"},
    {"12345", 3, 3, "123", "1.234 E 2"},
    {"12345", 4, 3, "****", "1.234 E 3"},
    {"19999", 1, 3, "1.99", "1.999 E 0"},
    {"-99999999", 2, 4, "-99.99", "-9.9999 E 1"},
    // trailing zeros after the point: one always stays
    {"30000", 1, 16, "3.0", "3.0 E 0"},
    {"1050000", 2, 16, "10.5", "1.05 E 1"},
    {"123000000000000000000000000", 27, 30, "123000000000000000000000000", "1.23 E 26"},
};

// Every case runs under both formats; the name joins the case's printed text, passed through
// test_names::Identifier, with "point" or "comma".
INSTANTIATE_TEST_SUITE_P(Table, ShowTable, ::testing::Combine(::testing::ValuesIn(kShowCases), kFormats),
                         test_names::Named{[](const auto& p) {
                             return test_names::Identifier(::testing::PrintToString(std::get<0>(p))) + "_" + FormatName(std::get<1>(p));
                         }});

// ---- Text in --------------------------------------------------------------------

struct ParseCase {
    const char* text;
    const char* message;  // empty when the text is accepted
    // Expected mantissa after an accepted text; unused for rejected rows.
    const char* mantissa;
    int32_t exponent;
    // Expected normal view after parsing, which may drop trailing zeros the mantissa keeps, as in
    // "00012.3400".
    const char* normal;
};

// Names for this suite come from Spelled on the text, so this printer only affects failure output.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseTable : public FloatTestWithParam<std::tuple<ParseCase, std::tuple<char, char>>> {};

TEST_P(ParseTable, ReadsOrRejectsWithoutChangingTheReceiver) {
    const auto& [c, format] = GetParam();
    const auto [decimal, thousands] = format;
    SeparatorGuard guard(decimal, thousands);
    MessageRecorder recorder;
    TBigFloat x(16);
    // A sentinel value, so that a rejected text can be shown to leave the receiver exactly as it
    // was.
    Set(x, "-4242", 7);
    // The input is localised too: "1,234.5" becomes "1.234,5" under the comma format.
    x.Assign(Localised(c.text, decimal, thousands));
    // An empty message string marks an accepted row.
    if (*c.message == '\0') {
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(Mantissa(x), c.mantissa);
        EXPECT_EQ(x.exponent, c.exponent);
        EXPECT_EQ(x.ConvertToString(TView::normal), Localised(c.normal, decimal, thousands));
    } else {
        // ASSERT stops the test here so messages[0] is never read from an empty list.
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], c.message);
        EXPECT_EQ(Mantissa(x), "-4242");
        EXPECT_EQ(x.exponent, 7);
    }
    // The precision setting is untouched whether the text is accepted or rejected.
    EXPECT_EQ(x.sigdigits, 16);
}

// The exponent of the digits and the written exponent are added in int32 range: "0.01E-2147483647"
// is "1" e-1 plus -2147483647, which is -2147483648 and fits, while "0.001E-2147483647" gives -2
// plus -2147483647 and is rejected, as is "12E2147483647" with 2 plus 2147483647.
const ParseCase kParseCases[] = {
    {"123.45", "", "12345", 3, "123.45"},
    {"-0.05", "", "-5", -1, "-0.05"},
    {"1.0", "", "10", 1, "1.0"},
    {"00012.3400", "", "123400", 2, "12.34"},
    {"-2.50E+2", "", "-250", 3, "-250"},
    {"1.5e-3", "", "15", -2, "0.0015"},
    {"1,234.5", "", "12345", 4, "1234.5"},
    {" 12 345 ", "", "12345", 5, "12345"},
    {"+7", "", "7", 1, "7"},
    {"0", "", "0", 0, "0.0"},
    {"", "", "0", 0, "0.0"},
    {"0.000", "", "0", -3, "0.0"},
    {"-", "", "0", 0, "0.0"},
    {"-0", "", "0", 0, "0.0"},
    {"1.2.3", "", "123", 1, "1.23"},
    {"1E5E-3", "", "1", -2, "0.001"},
    {"1E+", "", "1", 1, "1"},
    {"1E-2147483648", "", "1", -2147483647, "****"},
    // rejected texts: a message, and the receiver keeps its value
    {"12x5", "Invalid character in number", "", 0, ""},
    {"1-2", "Misplaced + or - sign", "", 0, ""},
    {"--5", "Misplaced + or - sign", "", 0, ""},
    {"1E-", "Misplaced + or - sign", "", 0, ""},
    {"1E5.3", "Invalid character in number", "", 0, ""},
    {"1\xC2\xA0" "5", "Invalid character in number", "", 0, ""},
    {"1E99999999999", "Exponent out of range", "", 0, ""},
    {"1E2147483648", "Exponent out of range", "", 0, ""},
    {"12E2147483647", "Exponent out of range", "", 0, ""},
    {"0.001E-2147483647", "Exponent out of range", "", 0, ""},
    {"0.01E-2147483647", "", "1", -2147483648, "****"},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseTable, ::testing::Combine(::testing::ValuesIn(kParseCases), kFormats),
                         test_names::Named{[](const auto& p) {
                             return test_names::Spelled(std::get<0>(p).text) + "_" + FormatName(std::get<1>(p));
                         }});

// Parsing keeps all 100000 digits and the two trailing zeros; nothing is rounded to the precision
// setting, and "0." gives exponent 0.
TEST_F(FloatTest, ParsedDigitsStayInTheMantissa) {
    TBigFloat x;
    const std::string digits(100000, '7');
    x.Assign("-0." + digits + "00");
    EXPECT_EQ(Mantissa(x), "-" + digits + "00");
    EXPECT_EQ(x.exponent, 0);
}

TEST_F(FloatTest, AssignTextWithPrecisionSetsItOnlyOnSuccess) {
    MessageRecorder recorder;
    TBigFloat x;
    x.Assign(std::string("2.5"), 40);
    EXPECT_EQ(Mantissa(x), "25");
    EXPECT_EQ(x.sigdigits, 40);

    // A rejected text leaves both the value and the earlier precision of 40 in place.
    x.Assign(std::string("2.5q"), 3);
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(x.sigdigits, 40);
    EXPECT_EQ(Mantissa(x), "25");

    // A precision of 65536 is beyond the field, as in RoundToPrec, and the value stays 25.
    EXPECT_THROW(x.Assign(std::string("7"), 65536), ERangeError);
    EXPECT_EQ(Mantissa(x), "25");
}

// ---- From an extended float ------------------------------------------------------------

TEST_F(FloatTest, AssignExtendedTakesTwentyDigitsOfItsText) {
    // The precision of 5 does not limit the digits taken; all 20 stay in the mantissa.
    TBigFloat x(5);
    x.Assign(0.5L);
    EXPECT_EQ(Mantissa(x), "50000000000000000000");
    EXPECT_EQ(x.exponent, 0);
    EXPECT_EQ(x.sigdigits, 5);

    x.Assign(-1234.5L);
    EXPECT_EQ(Mantissa(x), "-12345000000000000000");
    EXPECT_EQ(x.exponent, 4);

    x.Assign(1.0L / 3.0L);  // 20 significant digits of the nearest extended value
    EXPECT_EQ(Mantissa(x), "33333333333333333334");
    EXPECT_EQ(x.exponent, 0);

    // a zero keeps the exponent its text gives: 19 zeros after the point,
    // more places than the normal view shows at 16 digits
    x.Assign(0.0L);
    EXPECT_TRUE(x.decpart.IsZero());
    EXPECT_EQ(x.exponent, -19);
    // Exponent -19 lies below minus the default 16 digits, so the normal view of this zero is
    // "****".
    EXPECT_EQ(x.ConvertToString(TView::normal), "****");
}

TEST_F(FloatTest, AssignExtendedIgnoresTheSeparatorSetting) {
    for (const char decimal : {'.', ','}) {
        // Under either format the same mantissa must come out, so the extended text is read
        // without the separator settings.
        SeparatorGuard guard(decimal, decimal == '.' ? ',' : '.');
        TBigFloat x;
        x.Assign(2.25L);
        EXPECT_EQ(Mantissa(x), "22500000000000000000");
        EXPECT_EQ(x.exponent, 1);
    }
}

// Infinities and NaN are refused with the same message as a bad character, and the receiver keeps
// 31 e1.
TEST_F(FloatTest, AssignNonFiniteExtendedIsRejected) {
    const long double values[] = {std::numeric_limits<long double>::infinity(),
                                  -std::numeric_limits<long double>::infinity(),
                                  std::numeric_limits<long double>::quiet_NaN()};
    for (const long double v : values) {
        MessageRecorder recorder;
        TBigFloat x;
        Set(x, "31", 1);
        x.Assign(v);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], "Invalid character in number");
        EXPECT_EQ(Mantissa(x), "31");
        EXPECT_EQ(x.exponent, 1);
    }
}

TEST_F(FloatTest, ExtendedValuesSurviveTheRoundTrip) {
    // The list includes the smallest normal and subnormal values and a large power of two; each
    // must return exactly equal after Assign and ConvertToExtended.
    const long double values[] = {123.45L,
                                  -0.1L,
                                  1e300L,
                                  -7e-300L,
                                  std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  std::numeric_limits<long double>::denorm_min() * 12345,
                                  std::ldexp(1.0L, 16383),
                                  9223372036854775807.0L};
    for (const long double v : values) {
        TBigFloat x;
        x.Assign(v);
        long double back = 0;
        EXPECT_TRUE(x.ConvertToExtended(back));
        EXPECT_EQ(back, v) << static_cast<double>(v);
    }
}

// ---- To an extended float ---------------------------------------------------------------

struct ExtendedCase {
    const char* mantissa;
    int32_t exponent;
    // Expected return of ConvertToExtended; when false a "Number too big" message is also
    // expected.
    bool ok;
    // Expected output value, 0 on failure: the output is written even when the conversion fails.
    long double value;
};
void PrintTo(const ExtendedCase& c, std::ostream* os) { *os << c.mantissa << " e" << c.exponent; }

class ToExtendedTable : public FloatTestWithParam<ExtendedCase> {};

TEST_P(ToExtendedTable, ConvertsWithinTheRange) {
    const ExtendedCase& c = GetParam();
    MessageRecorder recorder;
    TBigFloat x;
    Set(x, c.mantissa, c.exponent);
    // Preset to 99 so that the failing rows can show the output was overwritten with 0.
    long double num = 99;
    EXPECT_EQ(x.ConvertToExtended(num), c.ok);
    EXPECT_EQ(num, c.value);
    if (c.ok) {
        EXPECT_TRUE(recorder.messages.empty());
    } else {
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], "ConvertToExtended ERROR: Number too big");
    }
}

// The "11" and "12" rows at e4933 pin the upper end: 1.1e4932 must convert and 1.2e4932 must fail.
// Below the normal range, tiny values become subnormals or zero without a message.
INSTANTIATE_TEST_SUITE_P(
    Table, ToExtendedTable,
    ::testing::Values(ExtendedCase{"12345", 3, true, 123.45L}, ExtendedCase{"-12345", -3, true, -0.00012345L},
                      // only the leading limbs count; the digits are counted exactly
                      ExtendedCase{"1000000000000000000000000000000000000000000000001", 1, true, 1.0L},
                      ExtendedCase{"31415926535897932384626433832795028841971", 1, true,
                                   3.1415926535897932384626433832795028841971L},
                      ExtendedCase{"1000000", 7, true, 1000000.0L},
                      // the upper end of the range
                      ExtendedCase{"1", 4932, true, 1e4931L}, ExtendedCase{"11", 4933, true, 1.1e4932L},
                      ExtendedCase{"12", 4933, false, 0.0L}, ExtendedCase{"1", 4934, false, 0.0L},
                      ExtendedCase{"-5", 6000, false, 0.0L},
                      // below the normal range: subnormals, then zero
                      ExtendedCase{"2", -4950, true, std::numeric_limits<long double>::denorm_min()},
                      ExtendedCase{"-2", -4950, true, -std::numeric_limits<long double>::denorm_min()},
                      ExtendedCase{"1", -4950, true, 0.0L}, ExtendedCase{"9", -5000, true, 0.0L},
                      // zeros, whatever their exponent
                      ExtendedCase{"0", 6000, true, 0.0L}, ExtendedCase{"0", -6000, true, 0.0L}),
    test_names::Printed{});

// Subnormal results must be nonzero and within one denorm_min of the literal given as expected.
TEST_F(FloatTest, SubnormalResultsAreNearTheExactValue) {
    struct Row {
        const char* mantissa;
        int32_t exponent;
        long double expected;
    };
    const Row rows[] = {{"1", -4940, 1e-4941L}, {"-123456789", -4935, -1.23456789e-4936L}, {"3", -4931, 3e-4932L}};
    const long double ulp = std::numeric_limits<long double>::denorm_min();
    for (const Row& row : rows) {
        TBigFloat x;
        Set(x, row.mantissa, row.exponent);
        long double num = 0;
        EXPECT_TRUE(x.ConvertToExtended(num));
        EXPECT_NE(num, 0.0L);
        EXPECT_LE(std::fabs(num - row.expected), ulp) << row.mantissa;
    }
}

// ---- To a 64-bit integer ----------------------------------------------------------------

struct Int64Case {
    const char* mantissa;
    int32_t exponent;
    bool ok;
    int64_t value;
};
void PrintTo(const Int64Case& c, std::ostream* os) { *os << c.mantissa << " e" << c.exponent; }

class ToInt64Table : public FloatTestWithParam<Int64Case> {};

TEST_P(ToInt64Table, TruncatesTowardZero) {
    const Int64Case& c = GetParam();
    // Precision 3 is smaller than the digits of most rows, showing the conversion uses all integer
    // digits regardless of the setting.
    TBigFloat x(3);
    Set(x, c.mantissa, c.exponent);
    // Preset to 77 so failing rows can show n is set to 0.
    int64_t n = 77;
    EXPECT_EQ(x.ConvertToInt64(n), c.ok);
    EXPECT_EQ(n, c.value);
    if (c.ok) {
        EXPECT_EQ(x.IntPart(), c.value);
    } else {
        // IntPart agrees with ConvertToInt64 and throws EIntOverflow exactly where the conversion
        // fails.
        EXPECT_THROW(x.IntPart(), EIntOverflow);
    }
}

// Digits past the exponent are dropped before the range check: "9223372036854775807999999" e19
// still gives the maximum, and "99999" e19 is 9.9999e18, above the maximum, so it fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ToInt64Table,
    ::testing::Values(Int64Case{"12345", 3, true, 123}, Int64Case{"-12345", 3, true, -123},
                      Int64Case{"12", 6, true, 120000}, Int64Case{"5", 0, true, 0}, Int64Case{"-5", 0, true, 0},
                      Int64Case{"5", -1, true, 0}, Int64Case{"0", -3, true, 0}, Int64Case{"0", 40, true, 0},
                      Int64Case{"1", 19, true, 1000000000000000000}, Int64Case{"1", 20, false, 0},
                      Int64Case{"9223372036854775807", 19, true, std::numeric_limits<int64_t>::max()},
                      Int64Case{"9223372036854775807999999", 19, true, std::numeric_limits<int64_t>::max()},
                      Int64Case{"9223372036854775808", 19, false, 0},
                      Int64Case{"-9223372036854775808", 19, true, std::numeric_limits<int64_t>::min()},
                      Int64Case{"-92233720368547758085", 19, true, std::numeric_limits<int64_t>::min()},
                      Int64Case{"-9223372036854775809", 19, false, 0}, Int64Case{"99999", 19, false, 0},
                      Int64Case{"1234567890123456789", 12, true, 123456789012},
                      Int64Case{"12345", 5, true, 12345}),
    test_names::Printed{});

}  // namespace
