#include "BitsConvert.h"

namespace {

const QChar kSpace = QLatin1Char(' ');
const QChar kOne = QLatin1Char('1');
const QChar kZero = QLatin1Char('0');

// Bits Digits down to 0 of Bits in the result form, for a pattern of Width bits.
template <typename Unsigned>
QString PatternToBin(Unsigned Bits, int32_t Digits) {
    constexpr int Width = sizeof(Unsigned) * 8;
    QString out;
    if (Digits < 0) return out;
    out.reserve(Digits + 1 + Digits / 8 + 1);
    for (int32_t i = Digits; i >= 0; --i) {
        // A bit beyond the pattern's width has no mask, so it reads as 0.
        const Unsigned mask = i < Width ? Unsigned(1) << i : Unsigned(0);
        out.append((Bits & mask) != 0 ? kOne : kZero);
        if (i % 8 == 0) out.append(kSpace);
    }
    return out;
}

// The bits of Value, its last character being bit 0, as a Width-bit pattern.
// Summing modulo 2^Width gives the two's-complement reading of a full-width
// text without any signed overflow.
template <typename Unsigned>
Unsigned BinToPattern(const QString& Value) {
    constexpr qsizetype Width = sizeof(Unsigned) * 8;
    const qsizetype L = Value.size();
    Unsigned sum = 0;
    for (qsizetype i = L - 1; i >= 0 && L - 1 - i < Width; --i)
        if (Value[i] == kOne) sum |= Unsigned(1) << (L - 1 - i);
    return sum;
}

// Upper case as the field's regrouping wants it: only "a" to "z" change, so
// the text keeps its length and the caret keeps its meaning.
QString AsciiUpper(QString s) {
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

}  // namespace

QString IntToBin(int64_t Value, int32_t Digits) {
    return PatternToBin(static_cast<uint32_t>(static_cast<uint64_t>(Value)), Digits);
}

QString IntToBin64(int64_t Value, int32_t Digits) {
    return PatternToBin(static_cast<uint64_t>(Value), Digits);
}

int32_t BinToInt(const QString& Value) {
    return static_cast<int32_t>(BinToPattern<uint32_t>(Value));
}

int64_t BinToInt64(const QString& Value) {
    return static_cast<int64_t>(BinToPattern<uint64_t>(Value));
}

QString BinToEdBin(const QString& str) {
    QString out;
    out.reserve(str.size() + str.size() / 8);
    for (qsizetype i = 1; i <= str.size(); ++i) {
        out.append(str[i - 1]);
        if (i % 8 == 0 && i != str.size()) out.append(kSpace);
    }
    return out;
}

bool ValidBin(const QString& st) {
    for (const QChar c : st)
        if (c != kZero && c != kOne && c != kSpace) return false;
    return true;
}

EdBinState RegroupEdBin(const QString& text, int caret) {
    const QString upper = AsciiUpper(text);
    qsizetype p = caret;

    // Drop every space, from the first to the last. A space at position s
    // (counted from 1 in what is left) moves a caret at s or behind it one
    // place to the left.
    QString t;
    t.reserve(upper.size());
    for (const QChar c : upper) {
        if (c == kSpace) {
            const qsizetype s = t.size() + 1;
            if (p >= s) --p;
        } else {
            t.append(c);
        }
    }

    // A group space after every eight bits that more bits follow; a caret
    // behind the place of a new space moves one place to the right. A caret
    // right after a full group therefore stays in front of its space.
    EdBinState out;
    out.text.reserve(t.size() + t.size() / 8);
    qsizetype shift = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i > 0 && i % 8 == 0) {
            out.text.append(kSpace);
            if (p > i) ++shift;
        }
        out.text.append(t[i]);
    }
    out.caret = static_cast<int>(p + shift);
    return out;
}
