// The platform's text helpers: integer conversion of the window's fields,
// trimming, hexadecimal and decimal text. An integer is taken only when the
// whole text is one, and the error names the whole text, whatever characters
// it holds.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "SysUtils.h"
#include "TestNames.h"

using platform::EConvertError;
using platform::StrToInt;

namespace {

struct TStrToIntCase {
    const char* text;
    int32_t value;
    // Prints the text in quotes, so a failing case shows its input even when the text is empty or
    // starts or ends with a space.
    friend std::ostream& operator<<(std::ostream& os, const TStrToIntCase& c) { return os << '"' << c.text << '"'; }
};

class StrToIntAccepts : public ::testing::TestWithParam<TStrToIntCase> {};

TEST_P(StrToIntAccepts, Value) {
    // The Latin-1 texts here are plain ASCII, so each character reaches StrToInt unchanged.
    EXPECT_EQ(StrToInt(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// A leading $ marks hexadecimal, and its digits may be upper or lower case. "$FFFFFFFF" yields -1
// because all 32 bits are set and read as signed. "$000000001" has nine digits but is still 1, so
// leading zeros count against no length limit. The decimal bounds are exactly the int32_t limits.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
                         ::testing::Values(TStrToIntCase{"0", 0}, TStrToIntCase{"4660", 4660},
                                           TStrToIntCase{"-1", -1}, TStrToIntCase{"+17", 17},
                                           TStrToIntCase{"007", 7},
                                           TStrToIntCase{"2147483647", std::numeric_limits<int32_t>::max()},
                                           TStrToIntCase{"-2147483648", std::numeric_limits<int32_t>::min()},
                                           TStrToIntCase{"$ff", 255}, TStrToIntCase{"$Ab", 0xAB},
                                           TStrToIntCase{"$7FFFFFFF", std::numeric_limits<int32_t>::max()},
                                           TStrToIntCase{"$FFFFFFFF", -1},
                                           TStrToIntCase{"$000000001", 1}),
                         test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

class StrToIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, WithTheTextInTheMessage) {
    const QString text = QString::fromLatin1(GetParam());
    try {
        StrToInt(text);
        ADD_FAILURE() << "accepted " << GetParam();
    } catch (const EConvertError& e) {
        // The expected message embeds the same text, quoted, so a rejection must name its input
        // verbatim.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// Rejects cover empty and sign-only texts, misplaced signs, separators and surrounding spaces (no
// trimming happens), one past each int32_t limit, a bare or non-hex $ text, a hex value needing 33
// bits, a sign before $, a C-style 0x prefix and an exponent.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejects,
                         ::testing::Values("", "-", "+", "5-", "1,2", " 5", "5 ", "2147483648", "-2147483649",
                                           "99999999999", "$", "$GG", "$1G", "$100000000", "-$1", "0x10",
                                           "1e3"),
                         test_names::Named{[](const char* text) { return test_names::Spelled(text); }});

TEST(SysUtils, TrimIntToHexIntToStr) {
    // Tabs, spaces and the line feed go from both ends, while the inner space stays.
    EXPECT_EQ(platform::Trim(QStringLiteral(" \t 34 12  \n")), QStringLiteral("34 12"));
    // An all-whitespace text trims to an empty string.
    EXPECT_EQ(platform::Trim(QStringLiteral("   ")), QString());
    EXPECT_EQ(platform::IntToHex(0xAB, 2), QStringLiteral("AB"));
    // The width pads with leading zeros, and the digits come out upper case.
    EXPECT_EQ(platform::IntToHex(5, 2), QStringLiteral("05"));
    // The 64-bit literal carries the lowest int32_t value, whose decimal text keeps its minus
    // sign.
    EXPECT_EQ(platform::IntToStr(-2147483648LL), QStringLiteral("-2147483648"));
}

struct TTextCase {
    const char* name;
    QString text;
    friend void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }
};

// Uses the case's own name as the test name, since texts with line breaks or NULs cannot serve as
// one.
std::string CaseName(const ::testing::TestParamInfo<TTextCase>& info) { return info.param.name; }

// Built from a QChar so that the string holds one U+0000 character; a C string literal would end
// at the NUL instead.
const QString kNul(QChar(0));

// A number with a line break around it, as a paste brings it, is no number.
class StrToIntRefusesLines : public ::testing::TestWithParam<TTextCase> {};

TEST_P(StrToIntRefusesLines, WithAConvertError) {
    // Each text is a valid number plus one control character, so StrToInt must throw rather than
    // strip the line break or the NUL.
    EXPECT_THROW(platform::StrToInt(GetParam().text), platform::EConvertError);
}

INSTANTIATE_TEST_SUITE_P(NumberAndMore, StrToIntRefusesLines,
                         ::testing::Values(TTextCase{"TrailingLineFeed", QStringLiteral("15\n")},
                                           TTextCase{"TrailingCarriageReturnLineFeed", QStringLiteral("15\r\n")},
                                           TTextCase{"LeadingLineFeed", QStringLiteral("\n15")},
                                           TTextCase{"HexAndLineFeed", QStringLiteral("$1F\n")},
                                           TTextCase{"TrailingNul", QStringLiteral("15") + kNul}),
                         CaseName);

// A NUL in the middle does not cut the error's message short.
class TextWithNul : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TextWithNul, StrToIntErrorNamesTheWholeText) {
    try {
        platform::StrToInt(GetParam().text);
        ADD_FAILURE() << "accepted";
    } catch (const platform::EConvertError& e) {
        // Compares the QString Message rather than what(), because a char pointer read back
        // through fromUtf8 would stop at the first NUL.
        EXPECT_EQ(e.Message, QStringLiteral("'%1' is not a valid integer value").arg(GetParam().text));
    }
}

// The NUL sits in the middle, first, last and right after the $ prefix.
INSTANTIATE_TEST_SUITE_P(Texts, TextWithNul,
                         ::testing::Values(TTextCase{"NulInside", QStringLiteral("12") + kNul + QStringLiteral("34")},
                                           TTextCase{"NulFirst", kNul + QStringLiteral("5")},
                                           TTextCase{"NulLast", QStringLiteral("5") + kNul},
                                           TTextCase{"NulAfterHexPrefix",
                                                     QStringLiteral("$") + kNul + QStringLiteral("FF")}),
                         CaseName);

}  // namespace
