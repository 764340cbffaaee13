// The window's pure routines: tokens, character removal, memory images read
// as bytes and as bits, the result texts, the byte-text reader, the float
// validators and the decimal text of Single and Double values, which takes a
// number only when it is the whole text.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "NumberText.h"
#include "Printers.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "UMyLibrary.h"
#include "TestNames.h"

namespace {

// A case's UTF-16 text, or one character of it, in a test name.
std::string NameOf(std::u16string_view s) {
    // Converts the UTF-16 text to UTF-8 through QString and hands it to test_names::Spelled.
    return test_names::Spelled(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString());
}

// One Lexema call: source text, token index (the first token is 1), delimiter, and the expected
// token. The stream operator feeds failure messages.
struct TLexemaCase {
    const char16_t* str;
    int index;
    char16_t delimiter;
    const char16_t* expected;
    friend std::ostream& operator<<(std::ostream& os, const TLexemaCase& c) {
        return os << QString::fromUtf16(c.str).toStdString() << " #" << c.index << " at "
                  << QString(QChar(c.delimiter)).toStdString();
    }
};

class LexemaTable : public ::testing::TestWithParam<TLexemaCase> {};

// The second check shows the call leaves the caller's string as it was.
TEST_P(LexemaTable, Token) {
    const TLexemaCase& c = GetParam();
    const QString str = QString::fromUtf16(c.str);
    const QString copy = str;
    EXPECT_EQ(Lexema(str, c.index, QChar(c.delimiter)), QString::fromUtf16(c.expected));
    EXPECT_EQ(str, copy);
}

// The rows expect runs of delimiters to act as one separator, with no empty tokens from leading or
// trailing delimiters ("..a..b.." gives a, b, then empty). Index 0, a negative index or one past
// the last token gives empty. Matching is case-sensitive ("1e5" at 'E' is the whole text).
INSTANTIATE_TEST_SUITE_P(
    Cases, LexemaTable,
    ::testing::Values(TLexemaCase{u"", 1, u'.', u""}, TLexemaCase{u"", 0, u'.', u""}, TLexemaCase{u"", 3, u'.', u""},
                      TLexemaCase{u"abc", 1, u'.', u"abc"}, TLexemaCase{u"abc", 2, u'.', u""},
                      TLexemaCase{u"..a..b..", 1, u'.', u"a"}, TLexemaCase{u"..a..b..", 2, u'.', u"b"},
                      TLexemaCase{u"..a..b..", 3, u'.', u""}, TLexemaCase{u"a.b", 0, u'.', u""},
                      TLexemaCase{u"a.b", -1, u'.', u""}, TLexemaCase{u".5", 1, u'.', u"5"},
                      TLexemaCase{u".5", 2, u'.', u""}, TLexemaCase{u"1.", 2, u'.', u""},
                      TLexemaCase{u"12.75", 2, u'.', u"75"}, TLexemaCase{u"1.2.3", 3, u'.', u"3"},
                      TLexemaCase{u"12 34  младший байт <---> старший байт", 1, u'м', u"12 34  "},
                      TLexemaCase{u"1e5", 1, u'E', u"1e5"}, TLexemaCase{u"1e5", 1, u'e', u"1"},
                      TLexemaCase{u"...", 1, u'.', u""}, TLexemaCase{u"abc", 2147483647, u'.', u""}),
    test_names::Named{[](const auto& c) {
        return NameOf(c.str) + "_" + test_names::Identifier(std::to_string(c.index)) + "_at_" +
               NameOf(std::u16string_view(&c.delimiter, 1));
    }});

struct TRemoveCase {
    const char16_t* s;
    char16_t ch;
    const char16_t* expected;
    friend std::ostream& operator<<(std::ostream& os, const TRemoveCase& c) { return os << '"' << QString::fromUtf16(c.s).toStdString() << '"'; }
};

class RemoveCharTable : public ::testing::TestWithParam<TRemoveCase> {};

// The free RemoveChar and the window's member must agree: every occurrence goes, matching
// case-sensitively ("E e E" without 'E' keeps both spaces and the lower-case e).
TEST_P(RemoveCharTable, Removed) {
    const TRemoveCase& c = GetParam();
    EXPECT_EQ(RemoveChar(QString::fromUtf16(c.s), QChar(c.ch)), QString::fromUtf16(c.expected));
    EXPECT_EQ(TfmZerbicLinux::RemoveChar(QString::fromUtf16(c.s), QChar(c.ch)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveCharTable,
                         ::testing::Values(TRemoveCase{u"1010 1010", u' ', u"10101010"}, TRemoveCase{u"   ", u' ', u""},
                                           TRemoveCase{u"", u' ', u""}, TRemoveCase{u"abc", u' ', u"abc"},
                                           TRemoveCase{u" 1 0  1 ", u' ', u"101"},
                                           TRemoveCase{u"E e E", u'E', u" e "}),
                         test_names::Named{[](const auto& c) {
                             return NameOf(c.s) + "_without_" + NameOf(std::u16string_view(&c.ch, 1));
                         }});

// The memory image of an integer, written byte by byte with shifts.
template <class T>
TArrReal IntegerImage(T value) {
    // Building low byte first by shifts makes the expected image independent of host byte order.
    // The unsigned cast makes the right shift of negative values well defined. Bytes past
    // sizeof(T) stay 0.
    TArrReal bytes{};
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
    return bytes;
}

// Filling with 0xEE exposes any write past the two bytes that WordToByte reports.
TEST(MemoryImage, WordRoundTripsAndImages) {
    for (const uint16_t v : {uint16_t{0}, uint16_t{1}, uint16_t{256}, uint16_t{4660}, uint16_t{32768}, uint16_t{65535}}) {
        TArrReal b;
        b.fill(0xEE);
        EXPECT_EQ(TfmZerbicLinux::WordToByte(v, b), 2);
        const TArrReal image = IntegerImage(v);
        EXPECT_EQ(b[0], image[0]);
        EXPECT_EQ(b[1], image[1]);
        for (std::size_t i = 2; i < b.size(); ++i) EXPECT_EQ(b[i], 0xEE) << "byte " << i << " touched";
        EXPECT_EQ(TfmZerbicLinux::ByteToWord(b), v);
    }
}

// A seeded generator repeats the same 200 extra values each run. The limits are included so the
// sign byte is exercised.
TEST(MemoryImage, IntegerRoundTripsAndImages) {
    std::mt19937 rng(20261212);
    std::vector<int32_t> values{0, 1, -1, 305419896, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int i = 0; i < 200; ++i) values.push_back(static_cast<int32_t>(rng()));
    for (const int32_t v : values) {
        TArrReal b;
        b.fill(0xEE);
        EXPECT_EQ(TfmZerbicLinux::IntegerToByte(v, b), 4);
        const TArrReal image = IntegerImage(v);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], image[i]) << v;
        EXPECT_EQ(b[4], 0xEE);
        EXPECT_EQ(TfmZerbicLinux::ByteToInteger(b), v);
    }
}

// Random 64-bit patterns include NaNs and subnormals. The Double round trip must return every byte
// unchanged, and the byte-count result must match the 8 bytes written.
TEST(MemoryImage, FloatsKeepEveryBitPattern) {
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t bits = rng();
        TArrReal b{};
        for (int k = 0; k < 8; ++k) b[k] = static_cast<uint8_t>(bits >> (8 * k));
        TArrReal again;
        again.fill(0xEE);
        EXPECT_EQ(TfmZerbicLinux::DoubleToByte(TfmZerbicLinux::ByteToDouble(b), again), 8);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(again[k], b[k]);
        EXPECT_EQ(again[8], 0xEE);
        // Single: the low four bytes; the sign is the top bit of byte 3.
        const float single = TfmZerbicLinux::ByteToReal(b);
        // For the Single read of the low four bytes, the sign must come from bit 7 of byte 3.
        EXPECT_EQ(std::signbit(single), (b[3] & 0x80) != 0);
        EXPECT_EQ(TfmZerbicLinux::RealToByte(single, again), 4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(again[k], b[k]);
    }
}

TEST(MemoryImage, KnownFloatImages) {
    // Images checked with Python's struct module.
    TArrReal b{};
    // 1.0f is 0x3F800000, written low byte first.
    TfmZerbicLinux::RealToByte(1.0f, b);
    EXPECT_EQ(TfmZerbicLinux::LowFirstText(b, 4), QStringLiteral("00 00 80 3F  младший байт <---> старший байт"));
    TfmZerbicLinux::DoubleToByte(-0.1, b);
    EXPECT_EQ(TfmZerbicLinux::HighFirstText(b, 8), QStringLiteral("BF B9 99 99 99 99 99 9A  старший байт <---> младший байт"));
}

// The bytes tab reads a memory image as bytes, the bits tab as a bit text,
// most significant bit first; either way a type shows the same number.
TEST(MemoryImage, BytesAndBitsOfOneImageShowTheSameNumber) {
    // For each of the four number types, one image is built both as bytes and as a bit text, and
    // the decimal texts must match. Draw 0 is all zeros and draw 1 all ones.
    std::mt19937_64 rng(20261212);
    for (int index = 0; index < 4; ++index) {
        const number_type::TNumberType* type = number_type::Of(index);
        ASSERT_NE(type, nullptr);
        for (int i = 0; i < 500; ++i) {
            const uint64_t image = i == 0 ? 0 : i == 1 ? ~uint64_t{0} : rng();
            TArrReal b{};
            QString bits;
            for (int k = 0; k < type->bytes; ++k) b[k] = static_cast<uint8_t>(image >> (8 * k));
            // Walks from bit Bits()-1 down to 0, so the text starts with the most significant bit.
            for (int bit = type->Bits() - 1; bit >= 0; --bit) bits += (image >> bit) & 1 ? u'1' : u'0';
            EXPECT_EQ(number_type::DecimalText(type->fromBytes(b)), number_type::DecimalText(type->fromBits(bits)))
                << "type " << index << ", bits " << bits.toStdString();
        }
    }
}

// A byte sequence with its expected texts, low byte first and high byte first.
struct TLabelCase {
    std::vector<uint8_t> bytes;
    const char* low;
    const char* high;
    friend std::ostream& operator<<(std::ostream& os, const TLabelCase& c) { return os << c.low; }
};

class ResultLabelTexts : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(ResultLabelTexts, BothDirections) {
    TArrReal b;
    b.fill(0x77);  // bytes beyond n never show
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), b.begin());
    const int n = static_cast<int>(GetParam().bytes.size());
    // The rows expect two-digit upper-case hex separated by single spaces, then two spaces and the
    // direction label. HighFirstText reverses the byte order.
    EXPECT_EQ(TfmZerbicLinux::LowFirstText(b, n),
              QString::fromLatin1(GetParam().low) + QStringLiteral("  младший байт <---> старший байт"));
    EXPECT_EQ(TfmZerbicLinux::HighFirstText(b, n),
              QString::fromLatin1(GetParam().high) + QStringLiteral("  старший байт <---> младший байт"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultLabelTexts,
    ::testing::Values(TLabelCase{{0x34, 0x12}, "34 12", "12 34"}, TLabelCase{{0x00, 0x00}, "00 00", "00 00"},
                      TLabelCase{{0xff, 0xff}, "FF FF", "FF FF"}, TLabelCase{{0x00, 0x01}, "00 01", "01 00"},
                      TLabelCase{{0x78, 0x56, 0x34, 0x12}, "78 56 34 12", "12 34 56 78"},
                      TLabelCase{{0x0a, 0xb0, 0, 0, 0, 0, 0xf0, 0x3f}, "0A B0 00 00 00 00 F0 3F",
                                 "3F F0 00 00 00 00 B0 0A"}),
    test_names::Printed{});

// A text and a byte count n. When the layout is right, bytes holds the values expected at the
// front of the buffer.
struct TByteTextCase {
    const char* text;
    int n;
    bool layout;                   // the layout is right
    std::vector<uint8_t> bytes;  // when it is
    friend std::ostream& operator<<(std::ostream& os, const TByteTextCase& c) { return os << '"' << c.text << "\" " << c.n; }
};

class ByteTextReader : public ::testing::TestWithParam<TByteTextCase> {};

TEST_P(ByteTextReader, LayoutAndBytes) {
    const TByteTextCase& c = GetParam();
    TArrReal b;
    b.fill(0xEE);
    const TArrReal before = b;
    // ASSERT stops the test here, so no bytes are compared after a wrong layout verdict.
    ASSERT_EQ(TfmZerbicLinux::ReadByteText(QString::fromLatin1(c.text), c.n, b), c.layout);
    if (!c.layout) {
        EXPECT_EQ(b, before);
        return;
    }
    for (std::size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(b[i], c.bytes[i]) << i;
    for (std::size_t i = c.bytes.size(); i < b.size(); ++i) EXPECT_EQ(b[i], 0xEE) << i;
}

// The rows expect exactly n pairs joined by single spaces, with no leading or trailing space, and
// hex read in either case ("ff Ab").
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteTextReader,
    ::testing::Values(TByteTextCase{"34 12", 2, true, {0x34, 0x12}}, TByteTextCase{"ff Ab", 2, true, {0xff, 0xab}},
                      TByteTextCase{"3412", 2, false, {}}, TByteTextCase{" 34 1", 2, false, {}},
                      TByteTextCase{"34  1", 2, false, {}}, TByteTextCase{"", 2, false, {}},
                      TByteTextCase{"34 12 ", 2, false, {}}, TByteTextCase{"78 56 34 12", 4, true, {0x78, 0x56, 0x34, 0x12}},
                      TByteTextCase{"78 56 3412 ", 4, false, {}},
                      TByteTextCase{"01 02 03 04 05 06 07 08", 8, true, {1, 2, 3, 4, 5, 6, 7, 8}},
                      TByteTextCase{"01 02 03 04 05 06 07 0", 8, false, {}}),
    test_names::Named{[](const auto& c) {
        return test_names::Spelled(c.text) + "_as_" + std::to_string(c.n);
    }});

TEST(ByteTextReaderErrors, NonHexPairRaisesAndWritesNothing) {
    TArrReal b;
    b.fill(0xEE);
    // "GG" fits the layout but is not hex, so the failure is an exception rather than false.
    EXPECT_THROW(TfmZerbicLinux::ReadByteText(QStringLiteral("12 GG"), 2, b), platform::EConvertError);
    EXPECT_EQ(b[0], 0xEE);  // all pairs are read before any is kept
}

struct TValidCase {
    const char* str;
    bool single;
    bool dbl;
    friend std::ostream& operator<<(std::ostream& os, const TValidCase& c) { return os << '"' << c.str << '"'; }
};

class FloatValidators : public ::testing::TestWithParam<TValidCase> {};

// The rows put the limit at eight places for Single and sixteen for Double, counted before an
// exponent letter, with sign and separator not counted. A text starting with the letter is
// measured by what follows it ("E123456789" fails Single). Other letters count like digits
// ("abcdfghij" fails, "abcdefghij" passes). Empty text passes.
TEST_P(FloatValidators, DigitLimits) {
    EXPECT_EQ(TfmZerbicLinux::ValidSingle(QString::fromLatin1(GetParam().str)), GetParam().single);
    EXPECT_EQ(TfmZerbicLinux::ValidDouble(QString::fromLatin1(GetParam().str)), GetParam().dbl);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatValidators,
                         ::testing::Values(TValidCase{"12345678", true, true}, TValidCase{"123456789", false, true},
                                           TValidCase{"-1234,5678", true, true}, TValidCase{"-1.2345678E99", true, true},
                                           TValidCase{"1.23456789e5", false, true},
                                           TValidCase{"1234567890123456", false, true},
                                           TValidCase{"12345678901234567", false, false}, TValidCase{"", true, true},
                                           TValidCase{"E123456789", false, true}, TValidCase{"abcdfghij", false, true},
                                           TValidCase{"abcdefghij", true, true}),
                         test_names::Named{[](const auto& c) { return test_names::Spelled(c.str); }});

// The expected outcome when the text is read as Single and as Double.
struct TReadCase {
    const char* text;
    TNumberText single;
    TNumberText dbl;
    friend std::ostream& operator<<(std::ostream& os, const TReadCase& c) { return os << '"' << c.text << '"'; }
};

class NumberTextReading : public ::testing::TestWithParam<TReadCase> {};

// Both outputs start at -7, so a failed read can be seen to leave its output untouched.
TEST_P(NumberTextReading, Outcome) {
    float f = -7;
    double d = -7;
    EXPECT_EQ(TextToSingle(QString::fromLatin1(GetParam().text), f), GetParam().single);
    EXPECT_EQ(TextToDouble(QString::fromLatin1(GetParam().text), d), GetParam().dbl);
    if (GetParam().single != TNumberText::Ok) {
        EXPECT_EQ(f, -7);  // untouched
    }
    if (GetParam().dbl != TNumberText::Ok) {
        EXPECT_EQ(d, -7);
    }
}

constexpr TNumberText Ok = TNumberText::Ok, Nan = TNumberText::NotANumber, Range = TNumberText::OutOfRange;

// The rows expect a point or a comma as separator, but not both. A sign, a leading or trailing
// separator and a signed exponent are allowed. Spaces, inf, nan and hex forms are not. 1e39
// exceeds float's range but fits a double. Underflow such as 1e-400 is Ok, not OutOfRange. An
// exponent too long for any integer is OutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextReading,
    ::testing::Values(TReadCase{"1", Ok, Ok}, TReadCase{"-2,5", Ok, Ok}, TReadCase{"+.5", Ok, Ok}, TReadCase{"5.", Ok, Ok},
                      TReadCase{",5e-3", Ok, Ok}, TReadCase{"1E+10", Ok, Ok}, TReadCase{"", Nan, Nan},
                      TReadCase{"-", Nan, Nan}, TReadCase{".", Nan, Nan}, TReadCase{"1,2.3", Nan, Nan},
                      TReadCase{"5-", Nan, Nan}, TReadCase{"1e", Nan, Nan}, TReadCase{"e5", Nan, Nan},
                      TReadCase{"1e5.5", Nan, Nan}, TReadCase{" 1", Nan, Nan}, TReadCase{"inf", Nan, Nan},
                      TReadCase{"nan", Nan, Nan}, TReadCase{"0x1p3", Nan, Nan}, TReadCase{"1e39", Range, Ok},
                      TReadCase{"-3.5e38", Range, Ok}, TReadCase{"3.4028234e38", Ok, Ok},
                      TReadCase{"1e309", Range, Range}, TReadCase{"1e-50", Ok, Ok}, TReadCase{"1e-400", Ok, Ok},
                      TReadCase{"1e99999999999999999999", Range, Range}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

// The readers take a number only when the whole text is the number: nothing
// may stand before or after it, not even a line break that a paste brings along.
struct TTextCase {
    // name becomes the gtest parameter name, so each must be a unique identifier.
    const char* name;
    QString text;
    friend void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }
};

// A one-character QString holding U+0000, built from QChar so the NUL is kept as a character.
const QString kNul(QChar(0));

// Texts that hold a valid number and something else besides.
const TTextCase kNumberAndMore[] = {
    {"TrailingLineFeed", QStringLiteral("1.5\n")},
    {"ZeroAndLineFeed", QStringLiteral("0\n")},
    {"TrailingCarriageReturnLineFeed", QStringLiteral("1.5\r\n")},
    {"LeadingLineFeed", QStringLiteral("\n1.5")},
    {"ExponentAndLineFeed", QStringLiteral("1E5\n")},
    {"TwoLines", QStringLiteral("1.5\n2")},
    {"TrailingSpace", QStringLiteral("1.5 ")},
    {"LeadingSpace", QStringLiteral(" 1.5")},
    {"TrailingTab", QStringLiteral("1.5\t")},
    {"TrailingNul", QStringLiteral("1.5") + kNul},
    {"NulInside", QStringLiteral("1") + kNul + QStringLiteral("5")},
};

class FloatTextRefuses : public ::testing::TestWithParam<TTextCase> {};

// The outputs start at 7 and must stay there, since nothing is stored on refusal.
TEST_P(FloatTextRefuses, AsSingleAndAsDouble) {
    float f = 7;
    double d = 7;
    EXPECT_EQ(TextToSingle(GetParam().text, f), TNumberText::NotANumber);
    EXPECT_EQ(TextToDouble(GetParam().text, d), TNumberText::NotANumber);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(d, 7);
}

INSTANTIATE_TEST_SUITE_P(NumberAndMore, FloatTextRefuses, ::testing::ValuesIn(kNumberAndMore),
                         [](const auto& info) { return std::string(info.param.name); });

// The expectations fix the written forms: upper-case INF and NAN, with NaN's sign dropped. The
// exponent is written with E and no plus sign or padding, and -0 keeps its sign. The exponent form
// is used only when shorter, so 0.001 becomes 1E-3, while 0.01 ties with 1E-2 and stays fixed.
TEST(NumberText, WrittenForms) {
    EXPECT_EQ(SingleToText(std::numeric_limits<float>::infinity()), QStringLiteral("INF"));
    EXPECT_EQ(DoubleToText(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    EXPECT_EQ(SingleToText(-std::numeric_limits<float>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::signaling_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(DoubleToText(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(DoubleToText(1.5e-7), QStringLiteral("1.5E-7"));
    EXPECT_EQ(DoubleToText(-0.0), QStringLiteral("-0"));
    EXPECT_EQ(DoubleToText(0.001), QStringLiteral("1E-3"));  // shorter than "0.001"
    EXPECT_EQ(DoubleToText(0.01), QStringLiteral("0.01"));   // as short as "1E-2": the point form
    EXPECT_EQ(SingleToText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(SingleToText(16777216.0f), QStringLiteral("16777216"));
    EXPECT_EQ(SingleToText(std::numeric_limits<float>::max()), QStringLiteral("3.4028235E38"));
    // Values whose fixed text runs to hundreds of characters before the
    // shorter exponent form is chosen.
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::max()), QStringLiteral("1.7976931348623157E308"));
    EXPECT_EQ(DoubleToText(-std::numeric_limits<double>::denorm_min()), QStringLiteral("-5E-324"));
    EXPECT_EQ(SingleToText(std::numeric_limits<float>::denorm_min()), QStringLiteral("1E-45"));
}

// For every finite random pattern, writing and reading back must restore the exact bits. The float
// uses the low 32 bits of the same draw.
TEST(NumberText, ReadingTheWrittenTextGivesTheSameValue) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 5000; ++i) {
        const uint64_t bits = rng();
        const double d = std::bit_cast<double>(bits);
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_EQ(TextToDouble(DoubleToText(d), back), TNumberText::Ok) << DoubleToText(d).toStdString();
            // Comparing bits rather than values separates -0.0 from 0.0.
            EXPECT_EQ(std::bit_cast<uint64_t>(back), bits);
        }
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_EQ(TextToSingle(SingleToText(f), back), TNumberText::Ok) << SingleToText(f).toStdString();
            EXPECT_EQ(std::bit_cast<uint32_t>(back), static_cast<uint32_t>(bits));
        }
    }
}

}  // namespace
