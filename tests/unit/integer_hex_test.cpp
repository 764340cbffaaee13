// Bit count and hexadecimal text of big integers: the edge cases and the
// refusals. Random values in bulk are checked against Python in the oracle
// test (intdiv_oracle.py).
#include <gtest/gtest.h>

#include <string>

#include "BigIntegers.h"
#include "integer_support.h"
#include "Errors.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::Probe;

namespace {

// 2^n, built by products so that the tests do not lean on the code under test.
TInteger PowerOfTwo(int n) {
    // Multiplies 1 by two n times, so n = 0 gives 1 and n = 3 gives 8.
    TInteger v(1);
    for (int i = 0; i < n; ++i) v.Mult(int64_t{2});
    return v;
}

using Hex = bignum::testing::IntegerTest;

// Negative values, like zero, report 0 bits. For example 255 has 8 bits and 256 has 9. Below, 2^n
// has n + 1 bits and 2^n - 1 has n.
TEST_F(Hex, BitCountIsTheBinaryLength) {
    const struct {
        const char* value;
        int32_t bits;
    } cases[] = {{"0", 0}, {"-5", 0}, {"1", 1}, {"2", 2}, {"3", 2}, {"255", 8}, {"256", 9}, {"1000000", 20},
                 {"18446744073709551615", 64}, {"18446744073709551616", 65}};
    for (const auto& c : cases) {
        const TInteger v = Probe(c.value);
        EXPECT_EQ(v.BitCount(), c.bits) << c.value;
        EXPECT_EQ(v.ConvertToDecimalString(false), c.value) << "the value is kept";
    }
    for (int n : {100, 333, 1000}) {
        TInteger below = PowerOfTwo(n);
        EXPECT_EQ(below.BitCount(), n + 1);
        below.Subtract(int64_t{1});
        EXPECT_EQ(below.BitCount(), n);
    }
}

// Hex output is uppercase with no leading zeros and no prefix: 1000000 is F4240, and 2^64 is a 1
// followed by sixteen zeros.
TEST_F(Hex, TextOutIsUpperCaseWithoutLeadingZeros) {
    const struct {
        const char* value;
        const char* hex;
    } cases[] = {{"0", "0"}, {"15", "F"}, {"255", "FF"}, {"256", "100"}, {"1000000", "F4240"},
                 {"18446744073709551616", "10000000000000000"}, {"3735928559", "DEADBEEF"}};
    for (const auto& c : cases) {
        const TInteger v = Probe(c.value);
        EXPECT_EQ(v.ConvertToHexString(), c.hex) << c.value;
        EXPECT_EQ(v.ConvertToDecimalString(false), c.value);
    }
}

// Negative values throw ERangeError before any scratch pad is taken and leave the value unchanged.
TEST_F(Hex, NegativeValuesAreRefusedBeforeAnyTemporaryIsTaken) {
    for (const char* value : {"-1", "-255", "-123456789012345678901234567890"}) {
        const TInteger v = Probe(value);
        EXPECT_THROW(v.ConvertToHexString(), ERangeError) << value;
        EXPECT_EQ(ScratchPadsTaken(), 0u);
        EXPECT_EQ(v.ConvertToDecimalString(false), value);
    }
}

// AssignHex replaces the previous value, which starts at -9 here, and leading zeros are ignored.
// Empty text succeeds and gives a zero with sign 0.
TEST_F(Hex, TextInAcceptsHexDigitsOfEitherCase) {
    for (const char* text : {"ff", "FF", "0fF", "00000000000000ff"}) {
        TInteger v(-9);
        EXPECT_TRUE(v.AssignHex(text)) << text;
        EXPECT_EQ(v.ConvertToDecimalString(false), "255") << text;
    }
    TInteger empty(42);
    EXPECT_TRUE(empty.AssignHex(""));
    EXPECT_EQ(empty.GetSign(), 0);

    // Forty letters F are 16^40 - 1.
    TInteger forty(0);
    // Forty F digits make 160 one-bits, so the value must equal 2^160 - 1.
    EXPECT_TRUE(forty.AssignHex(std::string(40, 'F')));
    TInteger want = PowerOfTwo(160);
    want.Subtract(int64_t{1});
    EXPECT_EQ(forty.Compare(want), 0);
}

// A refused character makes AssignHex return false and multiplies what was read so far by sixteen:
// "12G4" reads 0x12 = 18, and 18 * 16 = 288, while "7fz" gives 127 * 16 = 2032. A refusal at the
// first character leaves 0, not the starting 5.
TEST_F(Hex, RefusedCharacterKeepsThePartialValueTimesSixteen) {
    const struct {
        const char* text;
        const char* partial;
    } cases[] = {{"12G4", "288"}, {"-1", "0"}, {"0x10", "0"}, {" 1", "0"}, {"7fz", "2032"}, {"ф", "0"}};
    for (const auto& c : cases) {
        TInteger v(5);
        EXPECT_FALSE(v.AssignHex(c.text)) << c.text;
        EXPECT_EQ(v.ConvertToDecimalString(false), c.partial) << c.text;
    }
}

// Squaring produces a value of many limbs, which is then carried through hex text and back.
TEST_F(Hex, TextRoundTripsThroughBothDirections) {
    TInteger v = Probe("31415926535897932384626433832795028841971693993751058209749445923");
    v.Mult(v);
    const std::string hex = v.ConvertToHexString();
    TInteger back;
    ASSERT_TRUE(back.AssignHex(hex));
    EXPECT_EQ(back.Compare(v), 0);
}

}  // namespace
