// Base conversion through decimal big floats.
//
// The whole part is summed as digit x base^j and written by repeated division
// by the target base; the fraction is summed as digit x base^-i and written by
// repeated multiplication. The working precisions below are minimums: they grow
// with the length of the input so that every place value, sum, product and
// quotient stays exact, and the result is the exact conversion for any length.
#include "Zerbic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BigFloats.h"
#include "Checked.h"
#include "Hooks.h"
#include "UMyLibrary.h"

namespace zerbic {
namespace {

using bignum::TBigFloat;
namespace checked = bignum::checked;

constexpr int kMinWholePrecision = 100;  // sums of the whole part and its place values
constexpr int kMinFracPrecision = 260;   // sums of the fraction and its place values
constexpr int kPrecisionMargin = 10;

const QString kDigitTable = QStringLiteral("0123456789ABCDEF");

QString NormalText(const TBigFloat& x) {
    return QString::fromStdString(x.ConvertToString(bignum::TView::normal));
}

// A precision in significant digits from a digit count times a factor. Values
// past what a precision setting can hold are passed on as they are, so that the
// library's range check reports them.
int PrecisionFor(double digitsPerPlace, qsizetype places) {
    const double digits = std::ceil(digitsPerPlace * static_cast<double>(places));
    return static_cast<int>(std::min(digits, 1.0e6)) + kPrecisionMargin;
}

// Decimal digits a whole part of `len` digits can have, with a margin (a digit
// above the base, which is taken at face value, adds less than two more).
int WholeDigits(int base, qsizetype len) {
    return PrecisionFor(std::log10(std::max(base, 2)), len) + 2;
}

// Significant digits of the place values base^-i up to i = len, which must all
// be exact. base^-i = k^i / 10^(m*i) with k = 5 for base 2, 125 for base 8,
// 625 for base 16 (1 for base 10); each of them also has to lie inside the
// digit window of the running sum, which is log10(base) digits per place.
int FractionPrecision(int base, qsizetype len) {
    double perPlace = std::log10(std::max(base, 2));
    switch (base) {
        case 2: perPlace = std::log10(5.0); break;
        case 8: perPlace = std::log10(125.0); break;
        case 16: perPlace = std::log10(625.0); break;
        default: break;
    }
    perPlace = std::max(perPlace, std::log10(std::max(base, 2)));
    return std::max(kMinFracPrecision, PrecisionFor(perPlace, len));
}

// The digits of a whole number written in `srcBase`, written in `trgBase`.
QString ConvertWhole(int srcBase, const QString& digits, int trgBase) {
    const int len = checked::narrow<int>(digits.size());
    const int wholeDigits = WholeDigits(srcBase, len);
    const int sumPrecision = std::max(kMinWholePrecision, wholeDigits);

    TBigFloat intPart(sumPrecision);
    intPart.AssignZero();
    for (int i = 1; i <= len; ++i) {
        {
            const int j = len - i;
            TBigFloat placeValue(sumPrecision);
            placeValue.Assign(int64_t{srcBase});
            placeValue.IntPower(j, sumPrecision);
            TBigFloat addend(sumPrecision);
            addend.Assign(int64_t{DigitToInt(digits[i - 1])});
            addend.Mult(placeValue);
            intPart.Add(addend);
        }
        bignum::ProcessMessages();
    }

    // Each quotient is worked out at twice as many digits as the input has,
    // and at least one digit more than its whole part, so that rounding it can
    // never carry into the units place.
    const int quotientPrecision = std::max(checked::mul(2, len), wholeDigits);
    TBigFloat base(kMinWholePrecision);
    base.Assign(int64_t{trgBase});
    QString out;
    do {
        {
            TBigFloat multiple;
            multiple.Assign(intPart);
            multiple.Divide(base, quotientPrecision);
            multiple.RoundToPrec(quotientPrecision);
            multiple.Trunc(0);
            multiple.Mult(base);
            TBigFloat remainder;
            remainder.Assign(intPart);
            remainder.Subtract(multiple);
            out.prepend(MyStrToDigit(NormalText(remainder)));
        }
        intPart.Divide(base, quotientPrecision);
        intPart.RoundToPrec(quotientPrecision);
        intPart.Trunc(0);
        bignum::ProcessMessages();
    } while (MyStrToByte(NormalText(intPart)) != 0);
    return out;
}

// At most `precision` digits in `trgBase` of the fraction 0.digits written in
// `srcBase`, truncated; fewer when the fraction ends.
QString ConvertFraction(int srcBase, const QString& digits, int trgBase, int precision) {
    const int len = checked::narrow<int>(digits.size());
    const int workPrecision = FractionPrecision(srcBase, len);

    TBigFloat fracPart(workPrecision);
    fracPart.AssignZero();
    for (int i = 1; i <= len; ++i) {
        {
            // Each place value is worked out at the precision it needs itself.
            const int placePrecision = FractionPrecision(srcBase, i);
            TBigFloat placeValue(placePrecision);
            placeValue.Assign(int64_t{srcBase});
            placeValue.IntPower(-i, placePrecision);
            TBigFloat addend(placePrecision);
            addend.Assign(int64_t{DigitToInt(digits[i - 1])});
            addend.Mult(placeValue);
            fracPart.Add(addend);
        }
        bignum::ProcessMessages();
    }

    // Every remainder is a multiple of base^-len, which has at most four
    // decimal places per source digit: cutting there drops nothing.
    const int places = checked::mul(4, len);
    TBigFloat base(workPrecision);
    base.Assign(int64_t{trgBase});
    QString out;
    for (int i = 1; i <= precision; ++i) {
        {
            fracPart.Mult(base);
            TBigFloat rest;
            rest.Assign(fracPart);
            fracPart.Trunc(0);
            TBigFloat digit;
            digit.Assign(fracPart);
            out += MyStrToDigit(NormalText(fracPart));
            rest.Subtract(digit);
            rest.Trunc(places);
            fracPart.Assign(rest);
        }
        bignum::ProcessMessages();
        if (MyStrToByte(NormalText(fracPart)) == 0) break;
    }
    return out;
}

}  // namespace

int GroupSize(int itemIndex) { return itemIndex == 2 ? 3 : 4; }

QString GroupPart(const QString& part, int n) {
    if (n <= 0) return part;
    QString out;
    out.reserve(part.size() + part.size() / n);
    const qsizetype len = part.size();
    for (qsizetype k = 0; k < len; ++k) {
        if (k > 0 && (len - k) % n == 0) out += QLatin1Char(' ');
        out += part[k];
    }
    return out;
}

QString InsertMySpaces(const QString& str, int n) {
    const QString text = RemoveChar(str, QLatin1Char(' '));
    if (!text.contains(QLatin1Char('.'))) return GroupPart(text, n);
    return GroupPart(Lexema(text, 1, QLatin1Char('.')), n) + QLatin1Char('.') +
           GroupPart(Lexema(text, 2, QLatin1Char('.')), n);
}

uint8_t MyStrToByte(const QString& s) {
    auto pos = [](QChar c) { return kDigitTable.indexOf(c.toUpper()); };
    if (s.size() < 2) {
        const qsizetype p = s.isEmpty() ? -1 : pos(s[0]);
        return p < 0 ? 255 : static_cast<uint8_t>(p);
    }
    if (s == QLatin1String("0.0") || s == QLatin1String("0,0")) return 0;
    if (s.contains(QLatin1Char('.')) || s.contains(QLatin1Char(','))) return 255;
    const qsizetype hi = pos(s[0]);
    const qsizetype lo = pos(s[1]);
    if (hi < 0 || lo < 0) return 255;
    return static_cast<uint8_t>(16 * hi + lo);
}

QString MyStrToDigit(const QString& s) {
    if (s == QLatin1String("0.0") || s == QLatin1String("0,0")) return QStringLiteral("0");
    bool ok = false;
    const int value = s.toInt(&ok);
    if (ok && value >= 0 && value <= 15 && s == QString::number(value)) return kDigitTable.mid(value, 1);
    return s;
}

QString DelLastZero(const QString& s) {
    if (s.endsWith(QLatin1Char('0'))) return s.left(s.size() - 1);
    return s;
}

uint8_t DigitToInt(QChar aDigit) {
    const qsizetype p = kDigitTable.indexOf(aDigit.toUpper());
    return p < 0 ? 0 : static_cast<uint8_t>(p);
}

QString Zerbic(int aSrcBase, const QString& aSrcNumStr, int aTrgBase, int aTrgPrecision,
               const ResultFinisher& finish) {
    auto finished = [&](const QString& r) { return finish ? finish(r) : r; };
    const QString s = RemoveChar(aSrcNumStr, QLatin1Char(' '));
    if (s == QLatin1String("0") || s == QLatin1String("0.")) return QStringLiteral("0");
    // Equal bases: the number as given, not validated or normalised.
    if (aSrcBase == aTrgBase) return finished(s);

    const qsizetype pos1 = s.indexOf(QLatin1Char('.'));
    const QString inInt = pos1 < 0 ? s : s.left(pos1);
    const QString inFrac = pos1 < 0 ? QString() : s.mid(pos1 + 1);
    // An empty whole part (never typed on the keypad) reads as 0.
    if (inInt.isEmpty() && inFrac.isEmpty()) return QStringLiteral("0");

    QString strInt = QStringLiteral("0");
    if (!inInt.isEmpty() && inInt != QLatin1String("0")) {
        strInt = ConvertWhole(aSrcBase, inInt, aTrgBase);
        if (inFrac.isEmpty()) return finished(strInt);
    }
    const QString strFrac = ConvertFraction(aSrcBase, inFrac, aTrgBase, aTrgPrecision);
    return finished(strInt + QLatin1Char('.') + DelLastZero(strFrac));
}

}  // namespace zerbic
