// TInteger's decimal and hexadecimal text, in and out.
//
// The input is read as text in three ways: as decimal text (every byte other
// than a digit or "-" is skipped, any "-" makes the value negative), as a
// machine integer, and as hexadecimal text. Each reading is compared with an
// exact reference computed here; then the library's text is read back (round
// trip), the result is checked for normal form, and a negative value must
// raise the range error in hexadecimal output.
#include <cstring>
#include <limits>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"
#include "bignum_checks.h"

using bignum::TInteger;
using namespace fuzz;

namespace {

// What Assign from text must give: the digits in order, negative when any "-".
std::string DecimalReference(std::string_view text) {
    std::string digits;
    bool minus = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
        if (c == '-') minus = true;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return "0";
    return minus ? "-" + digits : digits;
}

// ref grouped by three from the right with sep, the "-" kept in front.
std::string Grouped(const std::string& ref, char sep) {
    const bool neg = ref[0] == '-';
    const std::string digits = neg ? ref.substr(1) : ref;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

// The value of ref when it fits a signed 64-bit integer.
bool FitsInt64(const std::string& ref, int64_t& n) {
    const bool neg = ref[0] == '-';
    const std::string digits = neg ? ref.substr(1) : ref;
    if (digits.size() > 19) return false;
    unsigned __int128 m = 0;
    for (const char c : digits) m = m * 10 + static_cast<unsigned>(c - '0');
    const unsigned __int128 limit = neg ? (unsigned __int128){1} << 63 : ((unsigned __int128){1} << 63) - 1;
    if (m > limit) return false;
    n = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(m)) : static_cast<int64_t>(m);
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void CheckDecimal(const std::string& text, Input& in) {
    const std::string ref = DecimalReference(text);
    TInteger x(12345);
    x.Assign(text);
    CheckPoolBalanced("Assign(text)");
    CheckNormalForm(x, "Assign(text)");
    const std::string out = x.ConvertToDecimalString(false);
    FUZZ_CHECK(out == ref, "text '" << Printable(text) << "' gave " << out << ", expected " << ref);
    const size_t digits = ref == "0" ? 0 : ref.size() - (ref[0] == '-');
    FUZZ_CHECK(x.DigitCount() == static_cast<int32_t>(digits), "DigitCount " << x.DigitCount() << " of " << ref);

    // Round trip through the library's own text.
    TInteger y;
    y.Assign(out);
    FUZZ_CHECK(y.Compare(x) == 0 && x.Compare(y) == 0, "round trip of " << out);

    // Thousands separator.
    static const char seps[] = {',', '.', ' ', '\''};
    auto& fs = bignum::FormatSettings();
    const char saved = fs.ThousandSeparator;
    fs.ThousandSeparator = seps[in.Byte() % 4];
    const std::string commas = x.ConvertToDecimalString(true);
    const std::string expected = Grouped(ref, fs.ThousandSeparator);
    fs.ThousandSeparator = saved;
    FUZZ_CHECK(commas == expected, "with commas " << commas << ", expected " << expected);

    // Machine-integer read-out and assignment.
    int64_t n = 0, got = 777;
    const bool fits = FitsInt64(ref, n);
    FUZZ_CHECK(x.ConvertToInt64(got) == fits, "ConvertToInt64 of " << ref << " said " << !fits);
    FUZZ_CHECK(!fits || got == n, "ConvertToInt64 of " << ref << " gave " << got);
    FUZZ_CHECK(fits || got == 777, "failed ConvertToInt64 wrote " << got);
    if (fits) {
        TInteger z(n);
        FUZZ_CHECK(z.Compare(x) == 0, "TInteger(" << n << ") differs from the text " << ref);
        CheckNormalForm(z, "TInteger(int64)");
    }

    // Hexadecimal out of a decimal value and back (bounded: a digit costs a pass).
    if (digits <= 400) {
        TInteger m;
        m.Assign(x);
        m.AbsoluteValue();
        const std::string hex = m.ConvertToHexString();
        CheckPoolBalanced("ConvertToHexString");
        FUZZ_CHECK(!hex.empty() && (hex == "0" || hex[0] != '0'), "hex text " << hex);
        FUZZ_CHECK(hex.find_first_not_of("0123456789ABCDEF") == std::string::npos, "hex text " << hex);
        TInteger back;
        FUZZ_CHECK(back.AssignHex(hex), "AssignHex refused " << hex);
        FUZZ_CHECK(back.Compare(m) == 0, "hex round trip of " << ref << " via " << hex);
    }
}

void CheckMachineInteger(Input& in) {
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<int64_t>(static_cast<uint64_t>(v) << 8 | in.Byte());
    // Every machine integer, -2^63 included, is assigned exactly.
    TInteger x;
    x.Assign(v);
    CheckNormalForm(x, "Assign(int64)");
    FUZZ_CHECK(x.ConvertToDecimalString(false) == std::to_string(v), "Assign(" << v << ")");
}

void CheckHex(const std::string& text) {
    // Reference: the digits up to the first refused character; a refused
    // character still multiplies by 16 before it stops the reading.
    RefInt ref;
    std::string upper;
    bool valid = true;
    for (const char c : text) {
        ref = ref * RefInt(16);
        const int d = HexValue(c);
        if (d < 0) {
            valid = false;
            upper += '0';
            break;
        }
        ref = ref + RefInt(d);
        upper += "0123456789ABCDEF"[d];
    }
    upper.erase(0, std::min(upper.find_first_not_of('0'), upper.size()));
    if (upper.empty()) upper.push_back('0');

    TInteger x(-99);
    FUZZ_CHECK(x.AssignHex(text) == valid, "AssignHex('" << Printable(text) << "') said " << !valid);
    CheckPoolBalanced("AssignHex");
    CheckNormalForm(x, "AssignHex");
    FUZZ_CHECK(Ref(x) == ref, "AssignHex('" << Printable(text) << "') gave " << x.ConvertToDecimalString(false)
                                            << ", expected " << ref.Decimal());
    FUZZ_CHECK(x.ConvertToHexString() == upper, "hex text " << x.ConvertToHexString() << ", expected " << upper);
    const int32_t bits = upper == "0" ? 0 : 4 * static_cast<int32_t>(upper.size() - 1) + (32 - __builtin_clz(HexValue(upper[0])));
    FUZZ_CHECK(x.BitCount() == bits, "BitCount " << x.BitCount() << " of " << upper << ", expected " << bits);
    CheckPoolBalanced("BitCount");

    if (x.IsZero()) return;
    x.ChangeSign();
    bool raised = false;
    try {
        (void)x.ConvertToHexString();
    } catch (const bignum::ERangeError&) {
        raised = true;
    }
    FUZZ_CHECK(raised, "hex text of the negative value -" << upper << " did not raise the range error");
    CheckPoolBalanced("ConvertToHexString of a negative value");
    FUZZ_CHECK(Ref(x) == -ref, "a refused hex text changed the value");
    FUZZ_CHECK(x.BitCount() == 0, "BitCount of a negative value");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const uint8_t sep = in.Byte();
    CheckMachineInteger(in);
    const std::string text = in.Rest(4000);
    Input sepIn(&sep, 1);
    CheckDecimal(text, sepIn);
    CheckHex(text.substr(0, 300));
    return 0;
}
