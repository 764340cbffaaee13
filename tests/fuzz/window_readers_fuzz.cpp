// The window's readers of outside text: Single and Double text, Word and
// Integer text (StrToInt, decimal or "$" hexadecimal), byte text, bit text
// and the regrouping of the bit field, and the writers they must agree with.
//
// The first byte picks the reader; the rest is the text (UTF-8) or, for the
// writers, the value. Each reader is compared with a reader written here from
// the same rules: which texts it takes, the value, and the exact error text.
#include <QString>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "BitsConvert.h"
#include "NumberText.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "fuzz_support.h"

using namespace fuzz;

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// [+-]? (digits ([.,] digits?)? | [.,] digits) ([eE] [+-]? digits)?, the whole text.
bool FloatShape(const QString& t) {
    // FloatShape makes one pass with the shared index i, and the text is taken only if i ends at
    // its end. For example, "-1,5e+3" is read as a sign, one integer digit, a comma, one fraction
    // digit, then "e", "+" and "3", so i == n. "1e" fails because the exponent has no digits, and
    // "." fails because it holds no digit at all.
    qsizetype i = 0;
    const qsizetype n = t.size();
    // digits() moves the shared index past a run of ASCII digits and returns how many it passed,
    // so each later step starts where this one stopped.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && IsDigit(t[i])) ++i;
        return i - from;
    };
    // Only one sign is taken, so "+-1" stops at "-" and then fails the digit count.
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    const qsizetype intDigits = digits();
    qsizetype fracDigits = 0;
    if (i < n && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        fracDigits = digits();
    }
    // At least one digit is needed on one side of the point or the other. So "5." and ".5" are
    // taken, while "", "+" and "," are refused before any exponent is looked at.
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        // An exponent letter must be followed by at least one digit: "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    return i == n;
}

// Decimal exponent of the leading non-zero digit of a shaped text ("." as the
// point), for telling overflow from underflow; nothing for a zero.
std::optional<int64_t> Magnitude(const std::string& s) {
    // The exponent starts at e, or e is s.size() when there is none. In that case k = e + 1 lies
    // past the end and the exponent loop does not run.
    const size_t e = std::min(s.find_first_of("eE"), s.size());
    const std::string m = s.substr(0, e);
    // The search for the first digit skips a leading "-" and any leading zeros, so "-0.0e5" has no
    // non-zero digit and gives nothing.
    const size_t first = m.find_first_of("123456789");
    if (first == std::string::npos) return std::nullopt;
    const size_t intEnd = std::min(m.find('.'), m.size());
    // The power is counted from where the first non-zero digit stands relative to the point. In
    // "0012.5" the first is 2 and intEnd is 4, giving 1 (1.25e1). In "0.003" the first is 4 and
    // intEnd is 1, giving -3.
    int64_t power = first < intEnd ? static_cast<int64_t>(intEnd - first - 1) : -static_cast<int64_t>(first - intEnd);
    int64_t exp = 0;
    size_t k = e + 1;
    bool neg = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
    // The loop stops adding digits once the exponent reaches 1e8. This keeps a very long exponent
    // from overflowing int64 while leaving it far beyond any Single or Double range; only the sign
    // of the sum is used.
    for (; k < s.size() && exp < 100000000; ++k) exp = exp * 10 + (s[k] - '0');
    return power + (neg ? -exp : exp);
}

template <class T>
void CheckFloatText(const QString& text, const char* type) {
    // 12345 is a sentinel: a refused or out-of-range text must leave it unchanged, and the checks
    // below compare against it.
    T value = 12345;
    TNumberText r;
    if constexpr (sizeof(T) == 4) r = TextToSingle(text, value);
    else r = TextToDouble(text, value);
    // Any text outside the shape, the empty text and non-ASCII digits included, must be refused as
    // NotANumber without touching the value.
    if (!FloatShape(text)) {
        FUZZ_CHECK(r == TNumberText::NotANumber, type << " text '" << Printable(text.toStdString()) << "' was not refused");
        FUZZ_CHECK(value == 12345, "refused text changed the value");
        return;
    }
    std::string s = text.toStdString();
    // s[0] exists because the shape guarantees a digit. The leading "+" is dropped and "," turned
    // into "." because std::from_chars takes neither.
    if (s[0] == '+') s.erase(0, 1);
    for (char& c : s)
        if (c == ',') c = '.';
    T want = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), want);
    // from_chars reports result_out_of_range both for overflow and for underflow, and Magnitude
    // tells them apart. "1e39" for Single has magnitude 39 and must be refused as OutOfRange.
    // "-1e-60" has magnitude -60 and must be taken as a value no larger than the smallest normal,
    // with its minus sign kept.
    if (res.ec == std::errc::result_out_of_range) {
        const auto mag = Magnitude(s);
        if (mag && *mag > 0) {
            FUZZ_CHECK(r == TNumberText::OutOfRange, type << " text " << s << " beyond the range was taken");
            FUZZ_CHECK(value == 12345, "out-of-range text changed the value");
        } else {
            FUZZ_CHECK(r == TNumberText::Ok && std::fabs(value) <= std::numeric_limits<T>::min() &&
                           std::signbit(value) == (s[0] == '-'),
                       type << " text " << s << " below the range gave " << static_cast<double>(value));
        }
        return;
    }
    // Otherwise the reference must read the whole text. memcmp then compares bits, so a differing
    // rounding or a lost sign on -0 is caught as well.
    FUZZ_CHECK(res.ec == std::errc() && res.ptr == s.data() + s.size(), "reference could not read " << s);
    FUZZ_CHECK(r == TNumberText::Ok, type << " text " << s << " refused");
    FUZZ_CHECK(std::memcmp(&value, &want, sizeof(T)) == 0, type << " text " << s << " gave " << static_cast<double>(value)
                                                                << ", expected " << static_cast<double>(want));
}

// The writer's text reads back to the same value (NAN and INF as such).
template <class T, class Bits>
void CheckFloatWriter(Bits bits, const char* type) {
    T v;
    // The raw bits are copied into T, so every pattern is tried, NaNs with any payload, subnormals
    // and -0 among them.
    std::memcpy(&v, &bits, sizeof v);
    const QString t = sizeof(T) == 4 ? SingleToText(static_cast<float>(v)) : DoubleToText(static_cast<double>(v));
    if (std::isnan(v)) { FUZZ_CHECK(t == u"NAN", type << " NaN written " << t.toStdString()); return; }
    if (std::isinf(v)) { FUZZ_CHECK(t == (v < 0 ? u"-INF" : u"INF"), type << " infinity written " << t.toStdString()); return; }
    T back = 0;
    TNumberText r;
    if constexpr (sizeof(T) == 4) r = TextToSingle(t, back);
    else r = TextToDouble(t, back);
    // The round trip is compared bit for bit, so the written text must be precise enough to read
    // back to the very same value, -0 included.
    FUZZ_CHECK(r == TNumberText::Ok && std::memcmp(&back, &v, sizeof v) == 0,
               type << " " << static_cast<double>(v) << " written " << t.toStdString() << " does not read back");
    // The writer may use "E", but never a lowercase "e", a "+" or a decimal comma.
    FUZZ_CHECK(!t.contains(u'e') && !t.contains(u'+') && !t.contains(u','), type << " text " << t.toStdString());
}

void CheckStrToInt(const QString& text) {
    // Reference: "$" and 1+ hexadecimal digits up to FFFFFFFF (two's
    // complement), or an optional sign and 1+ decimal digits in the 32-bit range.
    std::optional<int32_t> want;
    // A lone "$" falls through to the decimal branch, where "$" is not a digit, so it is refused.
    // Leading zeros are allowed, so "$000000001" gives 1.
    if (text.startsWith(u'$') && text.size() > 1) {
        uint64_t v = 0;
        bool ok = true;
        for (qsizetype i = 1; i < text.size() && ok; ++i) {
            const char16_t c = text[i].unicode();
            const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
            // ok turns false as soon as a non-hex character appears or the value passes FFFFFFFF,
            // which ends the loop before v can overflow. "$FFFFFFFF" gives 4294967295 and is
            // stored as -1.
            ok = d >= 0 && (v = v * 16 + static_cast<uint64_t>(d)) <= 0xFFFFFFFFu;
        }
        if (ok) want = static_cast<int32_t>(static_cast<uint32_t>(v));
    } else {
        qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
        const bool neg = text.startsWith(u'-');
        int64_t v = 0;
        // Starting ok as i < size refuses "", "-" and "+". The cap of 2^31 inside the loop stops
        // the sum before int64 overflows.
        bool ok = i < text.size();
        for (; i < text.size() && ok; ++i) {
            ok = IsDigit(text[i]) && (v = v * 10 + (text[i].unicode() - u'0')) <= (int64_t{1} << 31);
        }
        // 2^31 is kept only with a minus sign. "-2147483648" gives INT32_MIN, while "2147483648"
        // leaves want empty, so StrToInt must raise.
        if (ok && (neg || v < (int64_t{1} << 31))) want = static_cast<int32_t>(neg ? -v : v);
    }
    try {
        const int32_t got = platform::StrToInt(text);
        FUZZ_CHECK(want && got == *want, "StrToInt('" << Printable(text.toStdString()) << "') gave " << got);
    } catch (const platform::EConvertError& e) {
        FUZZ_CHECK(!want, "StrToInt('" << Printable(text.toStdString()) << "') refused, expected " << *want);
        // Message is the whole text, a NUL included (it is what the error box
        // shows); what() holds the same text in UTF-8, which as a C string ends
        // at the first NUL.
        const QString expected = u'\'' + text + QStringLiteral("' is not a valid integer value");
        FUZZ_CHECK(e.Message == expected, "message " << Printable(e.Message.toStdString()) << ", expected "
                                                     << Printable(expected.toStdString()));
        const std::string utf8 = expected.toStdString();
        // Both sides are compared as C strings, so only the text up to the first NUL is checked
        // against what().
        FUZZ_CHECK(std::string_view(e.what()) == std::string_view(utf8.c_str()),
                   "what() " << Printable(e.what()) << ", expected " << Printable(utf8));
    }
}

void CheckByteText(const QString& text, int n) {
    // Filling with 0x5A makes any write visible, including writes past the n bytes being read.
    TArrReal bytes{};
    bytes.fill(0x5A);
    const TArrReal before = bytes;
    // The layout is exactly n pairs with single spaces between them: 3n-1 characters, with a space
    // at every index i % 3 == 2 and nowhere else. For n = 2, "1F a0" fits, while "1F a0 " and
    // "1Fa0" do not.
    bool layout = text.size() == 3 * n - 1;
    for (qsizetype i = 0; layout && i < text.size(); ++i) layout = (text[i] == u' ') == (i % 3 == 2);
    bool hex = true;
    TArrReal want = before;
    for (int k = 0; layout && k < n; ++k) {
        // A non-hex character gives d = -1 and spoils v, but hex is then false and want is not
        // used.
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char16_t c = text[3 * k + j].unicode();
            const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
            if (d < 0) hex = false;
            v = v * 16 + d;
        }
        want[static_cast<size_t>(k)] = static_cast<uint8_t>(v);
    }
    bool raised = false, ok = false;
    try {
        ok = TfmZerbicLinux::ReadByteText(text, n, bytes);
    } catch (const platform::EConvertError&) {
        raised = true;
    }
    const std::string shown = Printable(text.toStdString());
    // There are three expected outcomes. A wrong layout returns false quietly. A right layout with
    // a bad pair raises EConvertError before any byte is written. A good text returns true and
    // fills exactly the first n bytes.
    if (!layout) {
        FUZZ_CHECK(!ok && !raised && bytes == before, "byte text '" << shown << "' of the wrong layout for " << n << " bytes");
    } else if (!hex) {
        FUZZ_CHECK(raised && bytes == before, "byte text '" << shown << "' with a pair that is not hexadecimal");
    } else {
        FUZZ_CHECK(ok && !raised && bytes == want, "byte text '" << shown << "' read wrongly");
    }
}

// The byte writers' texts read back, lowest byte first and highest first.
void CheckByteWriters(Input& in) {
    // The byte count is 2, 4 or 8: 2 << 0, 2 << 1 or 2 << 2.
    const int n = 2 << (in.Byte() % 3);
    TArrReal bytes{};
    for (int k = 0; k < n; ++k) bytes[static_cast<size_t>(k)] = in.Byte();
    TArrReal low{}, high{};
    // Each writer's text is cut to the reader's 3n-1 characters before it is read back.
    FUZZ_CHECK(TfmZerbicLinux::ReadByteText(TfmZerbicLinux::LowFirstText(bytes, n).left(3 * n - 1), n, low), "low-first text");
    FUZZ_CHECK(TfmZerbicLinux::ReadByteText(TfmZerbicLinux::HighFirstText(bytes, n).left(3 * n - 1), n, high), "high-first text");
    for (int k = 0; k < n; ++k) {
        FUZZ_CHECK(low[static_cast<size_t>(k)] == bytes[static_cast<size_t>(k)], "low-first byte " << k);
        // The high-first text holds byte k at position n-1-k, the low-first text at position k.
        FUZZ_CHECK(high[static_cast<size_t>(n - 1 - k)] == bytes[static_cast<size_t>(k)], "high-first byte " << k);
    }
}

// A space goes before every eighth character except the first, with no trailing space:
// "1111111100" becomes "11111111 00".
QString FieldForm(const QString& bits) {
    QString out;
    for (qsizetype i = 0; i < bits.size(); ++i) {
        if (i > 0 && i % 8 == 0) out += u' ';
        out += bits[i];
    }
    return out;
}

void CheckBitText(const QString& text, int caret) {
    bool valid = true;
    // Only 0, 1 and space are valid, and the empty text counts as valid.
    for (const QChar c : text) valid = valid && (c == u'0' || c == u'1' || c == u' ');
    FUZZ_CHECK(ValidBin(text) == valid, "ValidBin('" << Printable(text.toStdString()) << "')");

    QString bits;
    for (const QChar c : text)
        if (c != u' ') bits += c.unicode() < 128 ? c.toUpper() : c;
    FUZZ_CHECK(BinToEdBin(bits) == FieldForm(bits), "BinToEdBin('" << Printable(bits.toStdString()) << "')");

    // The caret argument is a byte up to 255 and is clamped into the text.
    caret = std::clamp<int>(caret, 0, static_cast<int>(text.size()));
    const EdBinState st = RegroupEdBin(text, caret);
    FUZZ_CHECK(st.text == FieldForm(bits), "RegroupEdBin('" << Printable(text.toStdString()) << "') gave '"
                                                            << Printable(st.text.toStdString()) << "'");
    FUZZ_CHECK(st.caret >= 0 && st.caret <= st.text.size(), "caret " << st.caret);
    // bitsBefore counts the non-space characters left of a caret. For example, "1111 11" with the
    // caret at 7 has 6; after regrouping to "111111" the caret must be at 6, and it must never sit
    // just behind a space.
    const auto bitsBefore = [](const QString& t, int c) { return c - static_cast<int>(t.left(c).count(u' ')); };
    FUZZ_CHECK(bitsBefore(st.text, st.caret) == bitsBefore(text, caret) && (st.caret == 0 || st.text[st.caret - 1] != u' '),
               "caret " << caret << " in '" << Printable(text.toStdString()) << "' moved to " << st.caret);

    // Bit values: the last character is bit 0, "1" a one bit, anything else zero;
    // 16 characters unsigned, 32 and 64 two's complement.
    for (const int width : {16, 32, 64}) {
        if (bits.size() != width) continue;
        uint64_t v = 0;
        // The characters are read from the most significant end, and any character other than "1"
        // adds a 0 bit.
        for (const QChar c : bits) v = v << 1 | (c == u'1');
        if (width == 64) {
            FUZZ_CHECK(BinToInt64(bits) == static_cast<int64_t>(v), "BinToInt64('" << bits.toStdString() << "')");
        } else {
            // For 16 characters the value is unsigned, so sixteen ones give 65535. For 32 it is
            // reinterpreted as int32, so thirty-two ones give -1.
            const int32_t want = width == 16 ? static_cast<int32_t>(v) : static_cast<int32_t>(static_cast<uint32_t>(v));
            FUZZ_CHECK(BinToInt(bits) == want, "BinToInt('" << bits.toStdString() << "')");
        }
    }
}

// The bit writers: every group of eight followed by a space, and read back.
void CheckBitWriters(Input& in) {
    uint64_t v = 0;
    // Eight input bytes form v, the first byte becoming the highest.
    for (int i = 0; i < 8; ++i) v = v << 8 | in.Byte();
    const QString w = IntToBin(static_cast<int64_t>(v & 0xFFFF), 15);
    const QString i32 = IntToBin(static_cast<int64_t>(v & 0xFFFFFFFF), 31);
    const QString d = IntToBin64(static_cast<int64_t>(v), 63);
    // Each writer's text must be all its bits grouped by eight, with a space after every group.
    // That gives 18 characters for 16 bits, 36 for 32 and 72 for 64.
    FUZZ_CHECK(w == FieldForm(w.left(19).remove(u' ')) + u' ' && w.size() == 18, "IntToBin 16 " << w.toStdString());
    FUZZ_CHECK(i32.size() == 36 && i32.endsWith(u' '), "IntToBin 32 " << i32.toStdString());
    FUZZ_CHECK(d.size() == 72 && d.endsWith(u' '), "IntToBin64 " << d.toStdString());
    FUZZ_CHECK(BinToInt(QString(w).remove(u' ')) == static_cast<int32_t>(v & 0xFFFF), "16-bit round trip");
    FUZZ_CHECK(BinToInt(QString(i32).remove(u' ')) == static_cast<int32_t>(static_cast<uint32_t>(v)), "32-bit round trip");
    FUZZ_CHECK(BinToInt64(QString(d).remove(u' ')) == static_cast<int64_t>(v), "64-bit round trip");
    FUZZ_CHECK(FieldForm(QString(d).remove(u' ')) + u' ' == d, "IntToBin64 grouping " << d.toStdString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    // The first byte picks the mode. The second byte is read in every mode but used only by modes
    // 4 and 5.
    const int mode = in.Byte() % 8;
    const uint8_t arg = in.Byte();
    if (mode == 6) { CheckByteWriters(in); return 0; }
    if (mode == 7) {
        CheckBitWriters(in);
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | in.Byte();
        // Single is tried with the low 32 bits of v, Double with all 64.
        CheckFloatWriter<float>(static_cast<uint32_t>(v), "Single");
        CheckFloatWriter<double>(v, "Double");
        return 0;
    }
    const std::string raw = in.Rest(200);
    // QString::fromUtf8 turns invalid UTF-8 sequences into replacement characters, so the readers
    // also see non-ASCII text.
    const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    switch (mode) {
        case 0: CheckFloatText<float>(text, "Single"); break;
        case 1: CheckFloatText<double>(text, "Double"); break;
        case 2:
        case 3: CheckStrToInt(text); break;
        case 4: CheckByteText(text, 2 << (arg % 3)); break;
        // Mode 5 checks the bit text, with the second byte as the caret.
        default: CheckBitText(text, arg); break;
    }
    return 0;
}
