// TBigFloat's text: the reader under either decimal separator, both views of
// ConvertToString, and RoundToPrec.
//
// The input picks the separators and a precision setting; the rest is the text
// read. An independent reader written here says whether the text must be
// accepted (and with which message it must be refused), which mantissa and
// exponent it must give; a refused text must leave the receiver as it was.
// The two views are compared with a formatter written here, the scientific
// text is read back where it is exact, and RoundToPrec is compared with a
// digit-string rounding half away from zero.
#include <algorithm>
#include <vector>

#include "BigFloats.h"
#include "Hooks.h"
#include "bignum_checks.h"

using bignum::TBigFloat;
using bignum::TView;
using namespace fuzz;

namespace {

struct Parsed {
    const char* fault = nullptr;  // message of a refused text
    bool negative = false;
    std::string digits;  // without leading zeros
    int64_t exponent = 0;
};

// The reader's rules: spaces are removed first; digits go to the mantissa (or,
// after an "E", to the exponent); a sign is allowed first and right after the
// "E"; the decimal separator (before the "E" only) starts the fraction; the
// thousands separator is skipped; anything else is refused. An exponent sign
// without digits, and exponents outside 32 bits, are refused too.
Parsed Reference(const std::string& S, char dec, char thou) {
    static const char* const kInvalid = "Invalid character in number";
    static const char* const kSign = "Misplaced + or - sign";
    static const char* const kRange = "Exponent out of range";
    Parsed p;
    std::string t;
    for (const char c : S)
        if (c != ' ') t += c;
    bool point = false, e = false;
    std::string mant, expText;
    int64_t exponent = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (e) {
                expText += c;
            } else {
                mant += c;
                if (point) --exponent;
            }
        } else if (c == 'E' || c == 'e') {
            e = true;
        } else if (c == '+' || c == '-') {
            const bool afterE = i > 0 && (t[i - 1] == 'E' || t[i - 1] == 'e');
            if (i != 0 && !afterE) return p.fault = kSign, p;
            if (c == '-') {
                if (i == 0) p.negative = true;
                else expText.assign(1, '-');
            }
        } else if (c == dec && !e) {
            point = true;
        } else if (c == thou) {
        } else {
            return p.fault = kInvalid, p;
        }
    }
    if (expText == "-") return p.fault = kSign, p;
    if (!expText.empty()) {
        const bool neg = expText[0] == '-';
        std::string d = expText.substr(neg ? 1 : 0);
        d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
        int64_t v = 0;
        if (d.size() > 10) return p.fault = kRange, p;
        for (const char c : d) v = v * 10 + (c - '0');
        if (neg) v = -v;
        if (v < INT32_MIN || v > INT32_MAX) return p.fault = kRange, p;
        exponent += v;
    }
    mant.erase(0, std::min(mant.find_first_not_of('0'), mant.size()));
    exponent += static_cast<int64_t>(mant.size());
    if (exponent < INT32_MIN || exponent > INT32_MAX) return p.fault = kRange, p;
    p.digits = mant;
    p.exponent = exponent;
    return p;
}

// Removes "0"s at the end while more than one character follows the separator.
void TrimZeros(std::string& text, char sep) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) return;
    while (text.size() - at - 1 > 1 && text.back() == '0') text.pop_back();
}

// The two views, from the mantissa digits s (magnitude), the sign, exponent
// and precision setting.
std::string NormalView(std::string s, bool negative, int64_t exponent, size_t sig, char sep) {
    if (s.size() > sig) s.resize(sig);
    if (std::max<int64_t>(static_cast<int64_t>(s.size()), exponent < 0 ? -exponent : exponent) > static_cast<int64_t>(sig))
        return "****";
    if (exponent > 0) {
        if (static_cast<size_t>(exponent) < s.size()) s.insert(static_cast<size_t>(exponent), 1, sep);
        else s.append(static_cast<size_t>(exponent) - s.size(), '0');
    } else {
        s = std::string(1, '0') + sep + std::string(static_cast<size_t>(-exponent), '0') + s;
    }
    std::string text = (negative ? "-" : "") + s;
    TrimZeros(text, sep);
    return text;
}

std::string ScientificView(std::string s, bool negative, bool zero, int64_t exponent, size_t sig, char sep) {
    if (s.size() > sig) s.resize(sig + 1);
    if (zero) return std::string(1, '0') + sep + "0 E 0";
    std::string text = negative ? "-" : "";
    text += s[0];
    text += sep;
    text += s.size() > 1 ? s.substr(1) : std::string(1, '0');
    TrimZeros(text, sep);
    return text + " E " + std::to_string(exponent - 1);
}

void CheckViews(const TBigFloat& x, char sep) {
    const std::string s = Magnitude(x);
    const bool neg = x.decpart.IsNegative();
    const std::string normal = x.ConvertToString(TView::normal);
    const std::string expectN = NormalView(s, neg, x.exponent, x.sigdigits, sep);
    FUZZ_CHECK(normal == expectN, "normal view of " << (neg ? "-" : "") << s << " exp " << x.exponent << " sig "
                                                    << x.sigdigits << ": " << normal << ", expected " << expectN);
    const std::string sci = x.ConvertToString(TView::Scientific);
    const std::string expectS = ScientificView(s, neg, x.decpart.IsZero(), x.exponent, x.sigdigits, sep);
    FUZZ_CHECK(sci == expectS, "scientific view of " << (neg ? "-" : "") << s << " exp " << x.exponent << " sig "
                                                     << x.sigdigits << ": " << sci << ", expected " << expectS);
    // Where the scientific text keeps every digit it reads back to the same value.
    if (s.size() <= x.sigdigits + 1u && !x.decpart.IsZero()) {
        TBigFloat back;
        back.Assign(sci);
        TBigFloat copy;
        copy.Assign(x);
        FUZZ_CHECK(back.Compare(copy) == 0, "scientific text " << sci << " does not read back");
    }
}

void CheckRound(const TBigFloat& x, int32_t n) {
    TBigFloat r;
    r.Assign(x);
    r.RoundToPrec(n);
    CheckNormalForm(r.decpart, "RoundToPrec");
    FUZZ_CHECK(r.sigdigits == std::max<int32_t>(x.sigdigits, n), "RoundToPrec(" << n << ") left sigdigits " << r.sigdigits);
    std::string s = Magnitude(x);
    int64_t e = x.exponent;
    if (s != "0") RoundDigits(s, static_cast<size_t>(n), e);
    const auto want = Canonical(s, e);
    const auto got = Canonical(Magnitude(r), r.exponent);
    FUZZ_CHECK(got == want && (want.first.empty() || r.decpart.GetSign() == x.decpart.GetSign()),
               "RoundToPrec(" << n << ") of " << x.decpart.ConvertToDecimalString(false) << " exp " << x.exponent
                              << " gave " << r.decpart.ConvertToDecimalString(false) << " exp " << r.exponent);
    FUZZ_CHECK(Magnitude(r).size() <= static_cast<size_t>(n) || Canonical(Magnitude(r), 0).first.size() <= static_cast<size_t>(n),
               "RoundToPrec(" << n << ") left " << Magnitude(r).size() << " digits");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const uint8_t mode = in.Byte();
    const char dec = mode & 1 ? ',' : '.';
    const char thou = mode & 2 ? ' ' : mode & 1 ? '.' : ',';
    const int32_t sig = static_cast<int32_t>(in.Range(1, 40));
    const int32_t roundTo = static_cast<int32_t>(in.Range(1, 60));
    const std::string text = in.Rest(400);

    auto& fs = bignum::FormatSettings();
    const bignum::TFormatSettings saved = fs;
    fs.DecimalSeparator = dec;
    fs.ThousandSeparator = thou;
    Messages().clear();

    // A receiver with a value of its own, so a refused text shows if it changes it.
    TBigFloat x;
    x.Assign("-12345", sig);
    const Parsed want = Reference(text, dec, thou);
    try {
        x.Assign(text);  // a refused text is reported, never raised
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "text '" << Printable(text) << "' raised " << e.what());
    }
    const bool ok = Messages().empty();
    CheckPoolBalanced("Assign(text)");
    CheckNormalForm(x.decpart, "Assign(text)");
    FUZZ_CHECK(ok == (want.fault == nullptr), "text '" << Printable(text) << "' with separator " << dec << ": "
                                                        << (ok ? "accepted" : Messages()[0]) << ", expected "
                                                        << (want.fault ? want.fault : "accepted"));
    if (!ok) {
        FUZZ_CHECK(Messages().size() == 1 && Messages()[0] == want.fault, "text '" << Printable(text) << "': message "
                                                                                 << Messages()[0] << ", expected " << want.fault);
        FUZZ_CHECK(x.decpart.ConvertToDecimalString(false) == "-12345" && x.exponent == 5 && x.sigdigits == sig,
                   "refused text '" << Printable(text) << "' changed the receiver");
    } else {
        const std::string m = want.digits.empty() ? "0" : (want.negative ? "-" : "") + want.digits;
        FUZZ_CHECK(x.decpart.ConvertToDecimalString(false) == m && x.exponent == want.exponent && x.sigdigits == sig,
                   "text '" << Printable(text) << "' gave " << x.decpart.ConvertToDecimalString(false) << " exp "
                            << x.exponent << ", expected " << m << " exp " << want.exponent);
    }
    CheckViews(x, dec);
    if (Magnitude(x).size() <= 300) CheckRound(x, roundTo);
    CheckPoolBalanced("the text checks");
    fs = saved;
    return 0;
}
