// Text in and out, and the conversions to and from machine numbers. The
// decimal and thousands separators are those of the library's process-wide
// number format; nothing here goes through the C locale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "BigFloats.h"
#include "Checked.h"
#include "Errors.h"
#include "FloatDetail.h"
#include "Hooks.h"

namespace bignum {

using floatdetail::kPow10;
using floatdetail::LimbDigitCount;

namespace {

constexpr const char* kInvalidCharacter = "Invalid character in number";
constexpr const char* kMisplacedSign = "Misplaced + or - sign";
constexpr const char* kExponentRange = "Exponent out of range";
constexpr const char* kTooBig = "ConvertToExtended ERROR: Number too big";

// Decimal exponents beyond which a value 0.d1d2... * 10^e certainly lies
// outside the extended range: 10^4932 exceeds the largest finite value, and
// below 10^-4951 everything rounds to zero (the smallest subnormal is about
// 3.6 * 10^-4951).
constexpr int32_t kExtendedMaxExponent = 4933;
constexpr int32_t kExtendedMinExponent = -4950;

// What a successful scan of a number text yields.
struct ParsedNumber {
    std::string digits;  // mantissa digits without leading zeros
    bool negative = false;
    int32_t exponent = 0;
};

// The value of an exponent text (digits with an optional leading "-"), or
// nothing when it does not fit a signed 32-bit integer.
std::optional<int64_t> ExponentValue(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    int64_t value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{1} << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (!std::in_range<int32_t>(value)) return std::nullopt;
    return value;
}

// Scans a number text: an optional sign, digits with decimal separators
// anywhere before the exponent (a second one changes nothing), thousands
// separators and spaces skipped, then "E" or "e" with an optional sign and
// digits. Returns the message of the first fault, or nullptr.
const char* ScanNumber(const std::string& S, ParsedNumber& out) {
    const TFormatSettings& format = FormatSettings();
    std::string text;
    text.reserve(S.size());
    std::copy_if(S.begin(), S.end(), std::back_inserter(text), [](char c) { return c != ' '; });

    bool decimalFound = false;
    bool eFound = false;
    std::string mantissa;
    std::string expText;
    int64_t exponent = 0;
    mantissa.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (eFound) {
                expText.push_back(c);
            } else {
                mantissa.push_back(c);
                if (decimalFound) --exponent;
            }
        } else if (c == 'E' || c == 'e') {
            eFound = true;
        } else if (c == '+' || c == '-') {
            const bool afterE = i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e');
            if (i != 0 && !afterE) return kMisplacedSign;
            if (c == '-') {
                if (i == 0)
                    out.negative = true;
                else
                    expText.assign(1, '-');
            }
        } else if (c == format.DecimalSeparator) {
            if (eFound) return kInvalidCharacter;
            decimalFound = true;
        } else if (c == format.ThousandSeparator) {
            continue;
        } else {
            return kInvalidCharacter;
        }
    }
    if (expText == "-") return kMisplacedSign;  // "1E-": a sign without digits
    if (!expText.empty()) {
        const auto value = ExponentValue(expText);
        if (!value) return kExponentRange;
        exponent += *value;
    }
    const std::size_t firstDigit = std::min(mantissa.find_first_not_of('0'), mantissa.size());
    out.digits.assign(mantissa, firstDigit);
    exponent += static_cast<int64_t>(out.digits.size());
    if (!std::in_range<int32_t>(exponent)) return kExponentRange;
    out.exponent = static_cast<int32_t>(exponent);
    return nullptr;
}

// Removes trailing "0" characters while more than one character follows the
// separator at sepPos.
void TrimFractionZeros(std::string& text, std::size_t sepPos) {
    std::size_t end = text.size();
    while (end - sepPos - 1 > 1 && text[end - 1] == '0') --end;
    text.resize(end);
}

// Parses a decimal text "digits e exponent" into an extended float, correctly
// rounded; nothing when the value is outside the normal range.
std::optional<extended> ParseExtended(const std::string& digits, int64_t exp10) {
    const std::string text = digits + "e" + std::to_string(exp10);
    extended value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

// ---- Text in -------------------------------------------------------------

bool TBigFloat::GetNumber(const std::string& S) {
    try {
        ParsedNumber parsed;
        if (const char* fault = ScanNumber(S, parsed)) {
            ShowMessage(fault);
            return false;
        }
        decpart.Assign(parsed.digits);
        if (parsed.negative) decpart.ChangeSign();
        exponent = parsed.exponent;
        return true;
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return false;
    }
}

void TBigFloat::Assign(const std::string& S) { GetNumber(S); }

void TBigFloat::Assign(const std::string& S, int32_t SigDig) {
    const uint16_t sig = floatdetail::CheckedSigDigits(SigDig);
    if (GetNumber(S)) sigdigits = sig;
}

// The value goes through its text with 20 significant digits in exponent
// form, so the mantissa receives every digit of that text, trailing zeros
// included.
void TBigFloat::Assign(extended d) {
    if (!std::isfinite(d)) {
        ShowMessage(kInvalidCharacter);
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 19);
    std::string text(buffer, result.ptr);
    const char separator = FormatSettings().DecimalSeparator;
    for (char& c : text) {
        if (c == '.') c = separator;
        if (c == 'e') c = 'E';
    }
    GetNumber(text);
}

// ---- Text out ------------------------------------------------------------------

std::string TBigFloat::ConvertToString(TView View) const { return ShowNumber(View); }

std::string TBigFloat::ShowNumber(TView View) const {
    const char separator = FormatSettings().DecimalSeparator;
    std::string s = decpart.ConvertToDecimalString(false);
    if (s[0] == '-') s.erase(0, 1);
    const std::size_t sig = sigdigits;
    const std::string sign = decpart.IsNegative() ? "-" : "";

    if (View == TView::Scientific) {
        // One digit more than the normal view keeps; cut, never rounded.
        if (s.size() > sig) s.resize(sig + 1);
        if (decpart.IsZero()) return std::string("0") + separator + "0 E 0";
        std::string text = sign + s[0] + separator + (s.size() > 1 ? s.substr(1) : "0");
        TrimFractionZeros(text, text.find(separator));
        return text + " E " + std::to_string(static_cast<int64_t>(exponent) - 1);
    }

    if (s.size() > sig) s.resize(sig);
    const int64_t e = exponent;
    if (std::max<int64_t>(static_cast<int64_t>(s.size()), std::abs(e)) > static_cast<int64_t>(sig)) return "****";
    if (e > 0) {
        const auto places = static_cast<std::size_t>(e);
        if (places < s.size())
            s.insert(places, 1, separator);
        else
            s.append(places - s.size(), '0');
    } else {
        s = std::string("0") + separator + std::string(static_cast<std::size_t>(-e), '0') + s;
    }
    std::string text = sign + s;
    const std::size_t sepPos = text.find(separator);
    if (sepPos != std::string::npos) TrimFractionZeros(text, sepPos);
    return text;
}

// ---- Machine numbers -------------------------------------------------------------

// The leading limbs (the top one and the 20 div P + 2 below it, 31 to 36
// digits with 6-digit limbs) are written out exactly and read back with
// correct rounding. Values below the normal range are scaled up by 10^64
// for the reading and back down by one multiplication, which rounds once to
// the subnormal grid.
bool TBigFloat::ConvertToExtended(extended& num) const {
    num = 0;
    if (decpart.IsZero() || exponent < kExtendedMinExponent) return true;
    if (exponent > kExtendedMaxExponent) {
        ShowMessage(kTooBig);
        return false;
    }
    const TDigits& limbs = decpart.Digits();
    const int32_t per = GetBasePower();
    const std::size_t count = std::min<std::size_t>(limbs.size(), static_cast<std::size_t>(20 / per + 3));
    std::string digits = std::to_string(limbs.back());
    for (std::size_t k = 1; k < count; ++k) {
        const std::string limb = std::to_string(limbs[limbs.size() - 1 - k]);
        digits.append(static_cast<std::size_t>(per) - limb.size(), '0').append(limb);
    }
    const int64_t exp10 = static_cast<int64_t>(exponent) - static_cast<int64_t>(digits.size());
    std::optional<extended> value = ParseExtended(digits, exp10);
    if (!value) {
        if (exponent > 0) {
            ShowMessage(kTooBig);
            return false;
        }
        constexpr int kScale = 64;
        const std::optional<extended> scaled = ParseExtended(digits, exp10 + kScale);
        value = scaled ? *scaled * 1e-64L : 0.0L;
    }
    num = decpart.IsNegative() ? -*value : *value;
    return true;
}

// The integer part is read from the leading `exponent` digits of the
// mantissa; a mantissa shorter than that is followed by zeros.
bool TBigFloat::ConvertToInt64(int64_t& N) const {
    N = 0;
    if (decpart.IsZero() || exponent <= 0) return true;
    if (exponent > 19) return false;
    const TDigits& limbs = decpart.Digits();
    const int32_t per = GetBasePower();
    uint64_t magnitude = 0;
    int32_t need = exponent;
    for (std::size_t i = limbs.size(); i-- > 0 && need > 0;) {
        int32_t len = i + 1 == limbs.size() ? LimbDigitCount(limbs[i]) : per;
        int64_t v = limbs[i];
        if (len > need) {
            v /= kPow10[static_cast<std::size_t>(len - need)];
            len = need;
        }
        magnitude = magnitude * static_cast<uint64_t>(kPow10[static_cast<std::size_t>(len)]) + static_cast<uint64_t>(v);
        need -= len;
    }
    if (need > 0) magnitude *= static_cast<uint64_t>(kPow10[static_cast<std::size_t>(need)]);
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (decpart.IsNegative()) {
        if (magnitude > kMaxPositive + 1) return false;
        N = static_cast<int64_t>(0 - magnitude);
    } else {
        if (magnitude > kMaxPositive) return false;
        N = static_cast<int64_t>(magnitude);
    }
    return true;
}

int64_t TBigFloat::IntPart() const {
    int64_t N = 0;
    if (!ConvertToInt64(N)) throw EIntOverflow();
    return N;
}

}  // namespace bignum
