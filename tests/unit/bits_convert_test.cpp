// Bit-pattern routines of the "Dec <---> Bin" tab: result form, field form,
// reading bits back, the paste check and the regrouping of the bit field with
// its caret.
#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <bitset>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "BitsConvert.h"
#include "TestNames.h"

namespace {

using I32 = std::numeric_limits<int32_t>;
using I64 = std::numeric_limits<int64_t>;
using F32 = std::numeric_limits<float>;
using F64 = std::numeric_limits<double>;

// Test texts are written as std::string, but the routines take QString; fromStdString reads the
// bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Takes its argument by value, so remove works on a copy. It strips the group spaces of the result
// form, leaving only the bit characters that BinToInt and BinToInt64 read back.
QString WithoutSpaces(QString s) { return s.remove(QLatin1Char(' ')); }

// Reference for the result form built from std::bitset: the groups of eight
// are counted from bit 0, each followed by one space.
template <size_t N>
std::string ResultForm(const std::bitset<N>& bits, int digits) {
    // The caller keeps digits below N. A negative digits skips the loop and gives the empty text,
    // which matches the tables' expectation for Digits -1 and -8.
    std::string out;
    // Writes from bit digits down to bit 0 and puts a space after each bit whose index is a
    // multiple of eight, so the top group may be short. For example, digits 9 gives bits 9 and 8,
    // a space, bits 7 to 0, then a space.
    for (int i = digits; i >= 0; --i) {
        out += bits[i] ? '1' : '0';
        if (i % 8 == 0) out += ' ';
    }
    return out;
}

std::string Repeat(char c, int n) { return std::string(n, c); }

// ---------------------------------------------------------------- IntToBin

struct IntToBinCase {
    int64_t value;
    // The index of the highest bit written, not a count: 15 writes 16 bits and 31 writes 32.
    int32_t digits;
    const char* expected;
};
// Printed turns this printed form into the case name. For example, "-1 digits 31" becomes
// "minus1_digits_31".
void PrintTo(const IntToBinCase& c, std::ostream* os) { *os << c.value << " digits " << c.digits; }

class IntToBinTable : public ::testing::TestWithParam<IntToBinCase> {};

TEST_P(IntToBinTable, WritesResultForm) {
    const auto& c = GetParam();
    // The expected texts are plain ASCII, so Latin-1 reading gives the same QString as UTF-8
    // would.
    EXPECT_EQ(IntToBin(c.value, c.digits), QString::fromLatin1(c.expected));
}

// Each expected text ends with the space after bit 0. I64::min gives all zeros because its low 32
// bits are zero, and a negative Digits writes nothing at all.
INSTANTIATE_TEST_SUITE_P(
    WordAndInteger, IntToBinTable,
    ::testing::Values(
        IntToBinCase{4660, 15, "00010010 00110100 "},
        IntToBinCase{0, 15, "00000000 00000000 "},
        IntToBinCase{65535, 15, "11111111 11111111 "},
        IntToBinCase{-1, 31, "11111111 11111111 11111111 11111111 "},
        IntToBinCase{I32::min(), 31, "10000000 00000000 00000000 00000000 "},
        IntToBinCase{I32::max(), 31, "01111111 11111111 11111111 11111111 "},
        IntToBinCase{1, 31, "00000000 00000000 00000000 00000001 "},
        // Only the bits asked for are written, whatever lies above them.
        IntToBinCase{-1, 15, "11111111 11111111 "},
        // Bits above 31 are never read.
        IntToBinCase{(int64_t{1} << 32) | 5, 31, "00000000 00000000 00000000 00000101 "},
        IntToBinCase{I64::min(), 31, "00000000 00000000 00000000 00000000 "},
        // A group of one bit: the space follows bit 8 as it follows bit 0.
        IntToBinCase{256, 8, "1 00000000 "},
        IntToBinCase{1, 0, "1 "},
        IntToBinCase{0, 0, "0 "},
        IntToBinCase{1, -1, ""},
        IntToBinCase{-1, -8, ""}),
    test_names::Printed{});

// Single values as the tab passes them: their 32-bit memory image.
struct FloatCase {
    float value;
    const char* expected;
};
// Prints the float with the stream's default format, so -2.5f names its case "minus2p5".
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.value; }

class SingleToBinTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SingleToBinTable, WritesMemoryImage) {
    const auto& c = GetParam();
    // bit_cast gives the float's IEEE bit pattern. As a uint32_t it widens to a non-negative
    // int64_t, and Digits 31 writes exactly those 32 bits, with the sign in bit 31.
    EXPECT_EQ(IntToBin(std::bit_cast<uint32_t>(c.value), 31), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Single, SingleToBinTable,
    ::testing::Values(
        FloatCase{1.0f, "00111111 10000000 00000000 00000000 "},
        FloatCase{-2.5f, "11000000 00100000 00000000 00000000 "},
        FloatCase{0.0f, "00000000 00000000 00000000 00000000 "},
        FloatCase{-0.0f, "10000000 00000000 00000000 00000000 "},
        FloatCase{F32::infinity(), "01111111 10000000 00000000 00000000 "},
        FloatCase{-F32::infinity(), "11111111 10000000 00000000 00000000 "},
        FloatCase{F32::quiet_NaN(), "01111111 11000000 00000000 00000000 "},
        FloatCase{F32::denorm_min(), "00000000 00000000 00000000 00000001 "},
        FloatCase{F32::min(), "00000000 10000000 00000000 00000000 "},
        FloatCase{F32::max(), "01111111 01111111 11111111 11111111 "},
        FloatCase{F32::lowest(), "11111111 01111111 11111111 11111111 "}),
    test_names::Printed{});

// ---------------------------------------------------------------- IntToBin64

struct Int64ToBinCase {
    int64_t value;
    // As in IntToBinCase, the index of the highest bit written; here it may go up to 63.
    int32_t digits;
    const char* expected;
};
void PrintTo(const Int64ToBinCase& c, std::ostream* os) { *os << c.value << " digits " << c.digits; }

class IntToBin64Table : public ::testing::TestWithParam<Int64ToBinCase> {};

TEST_P(IntToBin64Table, WritesResultForm) {
    const auto& c = GetParam();
    EXPECT_EQ(IntToBin64(c.value, c.digits), QString::fromLatin1(c.expected));
}

// (1 << 32) | 5 puts bit 32 at the end of the fourth group from the left. With Digits 31, -1
// writes only 32 ones, as the narrower routine does.
INSTANTIATE_TEST_SUITE_P(
    Int64, IntToBin64Table,
    ::testing::Values(
        Int64ToBinCase{-1, 63,
                       "11111111 11111111 11111111 11111111 11111111 11111111 11111111 11111111 "},
        Int64ToBinCase{I64::min(), 63,
                       "10000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        Int64ToBinCase{I64::max(), 63,
                       "01111111 11111111 11111111 11111111 11111111 11111111 11111111 11111111 "},
        Int64ToBinCase{(int64_t{1} << 32) | 5, 63,
                       "00000000 00000000 00000000 00000001 00000000 00000000 00000000 00000101 "},
        Int64ToBinCase{-1, 31, "11111111 11111111 11111111 11111111 "},
        Int64ToBinCase{1, 0, "1 "},
        Int64ToBinCase{1, -1, ""}),
    test_names::Printed{});

struct DoubleCase {
    double value;
    const char* expected;
};
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.value; }

class DoubleToBinTable : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleToBinTable, WritesMemoryImage) {
    const auto& c = GetParam();
    // The double's bits go through int64_t, so a negative double becomes a negative integer, but
    // its two's-complement bits are the IEEE image unchanged.
    EXPECT_EQ(IntToBin64(std::bit_cast<int64_t>(c.value), 63), QString::fromLatin1(c.expected));
}

// The double layout is 1 sign bit, 11 exponent bits and 52 fraction bits. For 1.0 the exponent
// 1023 is 01111111111, so the pattern starts "00111111 11110000".
INSTANTIATE_TEST_SUITE_P(
    Double, DoubleToBinTable,
    ::testing::Values(
        DoubleCase{1.0, "00111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{-2.5, "11000000 00000100 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{0.0, "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{-0.0, "10000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{F64::infinity(),
                   "01111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{-F64::infinity(),
                   "11111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{F64::quiet_NaN(),
                   "01111111 11111000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{F64::denorm_min(),
                   "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000001 "},
        DoubleCase{F64::min(), "00000000 00010000 00000000 00000000 00000000 00000000 00000000 00000000 "},
        DoubleCase{F64::max(), "01111111 11101111 11111111 11111111 11111111 11111111 11111111 11111111 "},
        DoubleCase{F64::lowest(),
                   "11111111 11101111 11111111 11111111 11111111 11111111 11111111 11111111 "}),
    test_names::Printed{});

// Many patterns against the std::bitset reference, both widths, every Digits.
TEST(IntToBin, AgreesWithBitsetReference) {
    // A fixed seed draws the same 500 patterns on every run, so any failure repeats.
    std::mt19937_64 gen(20261212);
    for (int n = 0; n < 500; ++n) {
        // Casting the unsigned draw to int64_t yields negative values as well, which exercises the
        // sign bit.
        const auto v = static_cast<int64_t>(gen());
        for (int digits = 0; digits < 64; ++digits) {
            // IntToBin reads only the low 32 bits, so it is compared only for Digits 0 to 31,
            // against a 32-bit bitset of the truncated value.
            if (digits < 32) {
                ASSERT_EQ(IntToBin(v, digits),
                          Q(ResultForm(std::bitset<32>(static_cast<uint32_t>(v)), digits)))
                    << v << " " << digits;
            }
            ASSERT_EQ(IntToBin64(v, digits),
                      Q(ResultForm(std::bitset<64>(static_cast<uint64_t>(v)), digits)))
                << v << " " << digits;
        }
    }
}

// ---------------------------------------------------------------- BinToInt

struct BinToIntCase {
    std::string text;
    int32_t expected;
};
void PrintTo(const BinToIntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class BinToIntTable : public ::testing::TestWithParam<BinToIntCase> {};

TEST_P(BinToIntTable, ReadsBits) {
    const auto& c = GetParam();
    EXPECT_EQ(BinToInt(Q(c.text)), c.expected) << c.text;
}

// Every character except "1" counts as a zero bit, and weight comes from the end of the text. So
// "1 1" is 101, which is 5. The 33-character text loses its first "1", leaving bits 31 and 0,
// which gives I32::min() + 1. The Spelled names keep runs short: "1" and fifteen "0" give
// "1_0_repeated_15".
INSTANTIATE_TEST_SUITE_P(
    WordAndInteger, BinToIntTable,
    ::testing::Values(
        BinToIntCase{"", 0},
        BinToIntCase{"1", 1},
        BinToIntCase{"10", 2},
        BinToIntCase{"0001001000110100", 4660},
        BinToIntCase{Repeat('1', 16), 65535},
        BinToIntCase{"1" + Repeat('0', 15), 32768},
        BinToIntCase{Repeat('1', 32), -1},
        BinToIntCase{"1" + Repeat('0', 31), I32::min()},
        BinToIntCase{"0" + Repeat('1', 31), I32::max()},
        // Every character but "1" is a zero bit.
        BinToIntCase{"x1", 1},
        BinToIntCase{"1 1", 5},
        BinToIntCase{"2121", 5},
        // Only the last 32 characters carry weight.
        BinToIntCase{"1" + Repeat('0', 32), 0},
        BinToIntCase{"11" + Repeat('0', 30) + "1", I32::min() + 1}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

struct BinToInt64Case {
    std::string text;
    int64_t expected;
};
void PrintTo(const BinToInt64Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class BinToInt64Table : public ::testing::TestWithParam<BinToInt64Case> {};

TEST_P(BinToInt64Table, ReadsBits) {
    const auto& c = GetParam();
    EXPECT_EQ(BinToInt64(Q(c.text)), c.expected) << c.text;
}

// Thirty-two ones give 4294967295, so a 32-bit pattern is not sign-extended; only 64 ones give -1.
// As in the 32-bit table, only the last 64 characters count.
INSTANTIATE_TEST_SUITE_P(
    Int64, BinToInt64Table,
    ::testing::Values(
        BinToInt64Case{"", 0},
        BinToInt64Case{"101", 5},
        BinToInt64Case{Repeat('1', 32), 4294967295LL},
        BinToInt64Case{"1" + Repeat('0', 31), 2147483648LL},
        BinToInt64Case{Repeat('1', 64), -1},
        BinToInt64Case{"1" + Repeat('0', 63), I64::min()},
        BinToInt64Case{"0" + Repeat('1', 63), I64::max()},
        BinToInt64Case{"a1b1", 5},
        BinToInt64Case{"1" + Repeat('0', 64), 0}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text); }});

// Single and Double read back from their memory image, the special values
// compared bit for bit so that -0.0 and NaN count.
TEST(BinToInt, ReadsSingleImages) {
    // These are compared as bit patterns, because NaN never equals itself and -0.0 equals 0.0 as a
    // float.
    const float values[] = {1.0f,          -2.5f,        0.0f,          -0.0f,
                            F32::infinity(), -F32::infinity(), F32::quiet_NaN(),
                            F32::denorm_min(), F32::min(), F32::max(), F32::lowest()};
    for (const float v : values) {
        const QString bits = WithoutSpaces(IntToBin(std::bit_cast<uint32_t>(v), 31));
        ASSERT_EQ(bits.size(), 32);
        // BinToInt returns int32_t. Bit-casting both sides to uint32_t compares raw images, so the
        // sign of zero and the NaN payload must survive.
        EXPECT_EQ(std::bit_cast<uint32_t>(BinToInt(bits)), std::bit_cast<uint32_t>(v)) << v;
    }
}

TEST(BinToInt64, ReadsDoubleImages) {
    const double values[] = {1.0,          -2.5,          0.0,           -0.0,
                             F64::infinity(), -F64::infinity(), F64::quiet_NaN(),
                             F64::denorm_min(), F64::min(), F64::max(), F64::lowest()};
    for (const double v : values) {
        const QString bits = WithoutSpaces(IntToBin64(std::bit_cast<int64_t>(v), 63));
        ASSERT_EQ(bits.size(), 64);
        // As above at 64 bits: the exact image of each double must come back from its 64-character
        // text.
        EXPECT_EQ(std::bit_cast<uint64_t>(BinToInt64(bits)), std::bit_cast<uint64_t>(v)) << v;
    }
}

TEST(BinToInt, InvertsIntToBinForRandomPatterns) {
    // A different seed from the bitset test, so other patterns are drawn.
    std::mt19937_64 gen(7);
    for (int n = 0; n < 5000; ++n) {
        const auto v = static_cast<int64_t>(gen());
        ASSERT_EQ(BinToInt(WithoutSpaces(IntToBin(v, 31))), static_cast<int32_t>(v));
        // Digits 15 writes only the low 16 bits, and 16 characters read back without sign
        // extension. So the result is v & 0xFFFF, in 0 to 65535, even when bit 15 is set.
        ASSERT_EQ(BinToInt(WithoutSpaces(IntToBin(v, 15))), static_cast<int32_t>(v & 0xFFFF));
        ASSERT_EQ(BinToInt64(WithoutSpaces(IntToBin64(v, 63))), v);
    }
}

// ---------------------------------------------------------------- BinToEdBin

struct EdBinCase {
    std::string in;
    std::string expected;
};
void PrintTo(const EdBinCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }

class BinToEdBinTable : public ::testing::TestWithParam<EdBinCase> {};

TEST_P(BinToEdBinTable, WritesFieldForm) {
    EXPECT_EQ(BinToEdBin(Q(GetParam().in)), Q(GetParam().expected));
}

// The field form groups eight from the first character, not from bit 0, and has no trailing space.
// So nine bits give "10101010 1", where the result form would give "1 01010101 ".
INSTANTIATE_TEST_SUITE_P(
    Lengths, BinToEdBinTable,
    ::testing::Values(
        EdBinCase{"", ""},
        EdBinCase{"1010", "1010"},
        EdBinCase{"10101010", "10101010"},
        EdBinCase{"101010101", "10101010 1"},
        EdBinCase{"1111111111111111", "11111111 11111111"},
        EdBinCase{"1" + Repeat('0', 31), "10000000 00000000 00000000 00000000"},
        EdBinCase{Repeat('1', 64),
                  "11111111 11111111 11111111 11111111 11111111 11111111 11111111 11111111"},
        EdBinCase{Repeat('0', 40) + "1",
                  "00000000 00000000 00000000 00000000 00000000 1"}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.in); }});

// ---------------------------------------------------------------- ValidBin

struct ValidCase {
    // A QString, so that non-ASCII cases can be built from UTF-16 literals.
    QString text;
    bool valid;
};
void PrintTo(const ValidCase& c, std::ostream* os) { *os << '"' << c.text.toStdString() << '"'; }

class ValidBinTable : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidBinTable, AcceptsOnlyBitsAndSpaces) {
    EXPECT_EQ(ValidBin(GetParam().text), GetParam().valid) << GetParam().text.toStdString();
}

// Only "0", "1" and the plain space pass; the empty text and an all-space text are valid. Tab,
// line ends, the no-break space U+00A0 and full-width digits are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidBinTable,
    ::testing::Values(
        ValidCase{QString(), true},
        ValidCase{QStringLiteral("   "), true},
        ValidCase{QStringLiteral("1010 1010"), true},
        ValidCase{QStringLiteral(" 0 1 "), true},
        ValidCase{QString::fromStdString(Repeat('1', 100)), true},
        ValidCase{QStringLiteral("0102"), false},
        ValidCase{QStringLiteral("1010\n"), false},
        ValidCase{QStringLiteral("1010\t0101"), false},
        ValidCase{QStringLiteral("1010\r\n"), false},
        ValidCase{QStringLiteral("abc"), false},
        ValidCase{QStringLiteral("-1"), false},
        ValidCase{QStringLiteral(u"\uFF11\uFF10"), false},  // full-width digits
        ValidCase{QStringLiteral(u"10\u00A010"), false}),
    test_names::Named{[](const auto& c) { return test_names::Spelled(c.text.toStdString()); }});  // no-break space

// ---------------------------------------------------------------- RegroupEdBin

struct RegroupCase {
    std::string text;
    // The number of characters in front of the caret, from 0 to the text's length.
    int caret;
    std::string expected;
    int expectedCaret;
};
void PrintTo(const RegroupCase& c, std::ostream* os) { *os << '"' << c.text << "\" caret " << c.caret; }

class RegroupTable : public ::testing::TestWithParam<RegroupCase> {};

TEST_P(RegroupTable, RegroupsAndPlacesCaret) {
    const auto& c = GetParam();
    const EdBinState out = RegroupEdBin(Q(c.text), c.caret);
    EXPECT_EQ(out.text, Q(c.expected)) << c.text;
    EXPECT_EQ(out.caret, c.expectedCaret) << c.text << " caret " << c.caret;
}

// The caret keeps its place after the same bit. In "1111111100000000", caret 9 has nine bits in
// front; in the field form these are eight bits, a space, and one bit, so the caret lands at 10.
// Non-bit characters are kept, with "a" to "z" raised: "1a b" keeps three characters before caret
// 4.
INSTANTIATE_TEST_SUITE_P(
    Examples, RegroupTable,
    ::testing::Values(
        // A ninth bit typed after a full group.
        RegroupCase{"000000001", 9, "00000000 1", 10},
        // A caret behind a group space goes in front of it.
        RegroupCase{"11111111 00000000", 9, "11111111 00000000", 8},
        // The third bit deleted: the groups shift left.
        RegroupCase{"1111111 00000000", 2, "11111110 0000000", 2},
        RegroupCase{"1010 1010", 9, "10101010", 8},
        RegroupCase{"1010 1010", 4, "10101010", 4},
        RegroupCase{"1010 1010", 5, "10101010", 4},
        RegroupCase{"", 0, "", 0},
        RegroupCase{"   ", 2, "", 0},
        RegroupCase{"1  0", 3, "10", 1},
        RegroupCase{" 1", 0, "1", 0},
        RegroupCase{" 1", 1, "1", 0},
        RegroupCase{"11111111", 8, "11111111", 8},
        RegroupCase{"1111111100000000", 8, "11111111 00000000", 8},
        RegroupCase{"1111111100000000", 9, "11111111 00000000", 10},
        RegroupCase{"1111111100000000", 16, "11111111 00000000", 17},
        RegroupCase{"11111111 00000000 1", 0, "11111111 00000000 1", 0},
        // Only "a" to "z" are raised to upper case.
        RegroupCase{"1a b", 4, "1AB", 3}),
    test_names::Named{[](const auto& c) {
        // The caret goes into the name because one text appears with several carets, for example
        // "1010_1010_caret_9" and "1010_1010_caret_4".
        return test_names::Spelled(c.text) + "_caret_" + std::to_string(c.caret);
    }});

// For any text of bits and spaces and any caret: the field form of the same
// bits, and the caret after the same bit, b + (b - 1) / 8 for b bits in front.
TEST(RegroupEdBin, KeepsCaretAfterSameBit) {
    std::mt19937 gen(99);
    // "0" and "1" appear twice each and the space once, so about one character in five is a space.
    const char alphabet[] = {'0', '1', ' ', '1', '0'};
    for (int n = 0; n < 3000; ++n) {
        // The length runs from 0 to 79, so empty texts and texts of several groups are both drawn.
        std::string text(gen() % 80, ' ');
        for (char& ch : text) ch = alphabet[gen() % 5];
        const int caret = static_cast<int>(gen() % (text.size() + 1));
        int b = 0;
        // b counts the non-space characters in front of the caret: the bits it follows.
        for (int i = 0; i < caret; ++i) b += text[i] != ' ';

        const EdBinState out = RegroupEdBin(Q(text), caret);
        ASSERT_EQ(out.text, BinToEdBin(WithoutSpaces(Q(text)))) << text;
        // The field form has a space after every full group, so the caret after bit b moves right
        // by one for each space before that bit, which is (b - 1) / 8. For example, b = 8 stays at
        // 8, because the space after the eighth bit lies behind the caret, while b = 9 goes to 10.
        ASSERT_EQ(out.caret, b == 0 ? 0 : b + (b - 1) / 8) << text << " caret " << caret;
        // Regrouping the field form again changes nothing.
        const EdBinState again = RegroupEdBin(out.text, out.caret);
        ASSERT_EQ(again.text, out.text);
        ASSERT_EQ(again.caret, out.caret);
    }
}

}  // namespace
