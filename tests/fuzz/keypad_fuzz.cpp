// The keypad's base conversion against an exact conversion written here.
//
// The input picks the two bases (2, 8, 10, 16), the number of digits wanted
// after the point, and the number: digits of the input base (upper or lower
// case), at most one point with up to 40 digits after it (rarely up to 300),
// and spaces anywhere. The reference works on digit
// strings only: the whole part by repeated short division of its digits by the
// target base, the fraction by repeated multiplication of its digits by the
// target base, the carry out of the top being the next digit. Both are exact
// for any length. The result's grouping is checked against the grouping rule.
#include <QString>
#include <cctype>
#include <vector>

#include "Zerbic.h"
#include "bignum_checks.h"

using namespace fuzz;

namespace {

const int kBases[] = {2, 8, 10, 16};
const char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Whole part: the digits of `in` (base src) written in base trg.
std::string WholePart(const std::string& in, int src, int trg) {
    std::vector<int> num;
    for (const char c : in) num.push_back(DigitValue(c));
    std::string out;
    for (;;) {
        int rem = 0;
        bool zero = true;
        for (int& d : num) {
            const int cur = rem * src + d;
            d = cur / trg;
            rem = cur % trg;
            zero = zero && d == 0;
        }
        out.insert(out.begin(), kDigits[rem]);
        if (zero) break;
    }
    return out;
}

// Fraction: at most `places` digits of 0.<in> (base src) in base trg, stopping
// after the digit that leaves a zero remainder.
std::string Fraction(const std::string& in, int src, int trg, int places) {
    std::vector<int> num;
    for (const char c : in) num.push_back(DigitValue(c));
    std::string out;
    for (int k = 0; k < places; ++k) {
        int carry = 0;
        bool zero = true;
        for (size_t i = num.size(); i-- > 0;) {
            const int cur = num[i] * trg + carry;
            num[i] = cur % src;
            carry = cur / src;
            zero = zero && num[i] == 0;
        }
        out += kDigits[carry];
        if (zero) break;
    }
    return out;
}

std::string Expected(const std::string& s, int src, int trg, int places) {
    if (s == "0" || s == "0.") return "0";
    if (src == trg) return s;
    const size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    const std::string frac = point == std::string::npos ? "" : s.substr(point + 1);
    std::string out = whole == "0" ? "0" : WholePart(whole, src, trg);
    if (frac.empty()) return out;
    std::string f = Fraction(frac, src, trg, places);
    if (!f.empty() && f.back() == '0') f.pop_back();  // one trailing zero goes
    out.push_back('.');
    out.append(f);
    return out;
}

// One run of digits grouped by n from its right end.
QString Group(const QString& part, int n) {
    QString out;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (i > 0 && (part.size() - i) % n == 0) out += u' ';
        out += part[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int srcIndex = in.Byte() % 4, trgIndex = in.Byte() % 4;
    const int src = kBases[srcIndex], trg = kBases[trgIndex];
    const int places = static_cast<int>(in.Range(0, 48));
    const uint8_t style = in.Byte();

    // The number as the keypad builds it: whole digits (at least one), maybe a
    // point and fraction digits; spaces and lower case as the style byte says.
    // One number in sixteen may carry a long fraction, beyond any precision the
    // conversion would start with.
    std::string alphabet(kDigits, static_cast<size_t>(src));
    if (style & 1)
        for (char& c : alphabet) c = static_cast<char>(std::tolower(c));
    std::string whole = in.Text(120, alphabet);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) whole.insert(whole.begin(), alphabet[1 + in.Byte() % (src - 1)]);
    if (style & 2) whole.assign(1, '0');
    std::string number = whole;
    if (style & 4) {
        number.push_back('.');
        number.append(in.Text((style & 0xF0) == 0xF0 ? 300 : 40, alphabet));
    }
    std::string spaced;
    for (const char c : number) {
        if ((style & 8) && in.Byte() % 4 == 0) spaced += ' ';
        spaced += c;
    }

    Messages().clear();
    const QString got = zerbic::Zerbic(src, QString::fromStdString(spaced), trg, places);
    CheckPoolBalanced("the conversion");
    FUZZ_CHECK(Messages().empty(), "'" << spaced << "' from base " << src << " showed " << Messages()[0]);
    const std::string want = Expected(number, src, trg, places);
    FUZZ_CHECK(got.toStdString() == want, "'" << spaced << "' from base " << src << " to " << trg << " with " << places
                                              << " places gave " << got.toStdString() << ", expected " << want);

    // Grouping: spaces only between digits, each part grouped from its own right end.
    const int n = zerbic::GroupSize(trgIndex);
    const QString grouped = zerbic::InsertMySpaces(got, n);
    const qsizetype dot = got.indexOf(u'.');
    const QString expected = dot < 0 ? Group(got, n) : Group(got.left(dot), n) + u'.' + Group(got.mid(dot + 1), n);
    FUZZ_CHECK(grouped == expected, "grouping " << got.toStdString() << " by " << n << " gave " << grouped.toStdString());
    return 0;
}
