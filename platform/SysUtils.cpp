/*
 * StrToInt parses by hand, one digit at a time, checking the running value after each digit so it
 * never passes the 32-bit range. On any fault it raises EConvertError naming the whole text. The
 * other helpers wrap toolkit calls.
 */
#include "SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace platform {

namespace {

[[noreturn]] void NotAnInteger(const QString& s) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

}  // namespace

int32_t StrToInt(const QString& s) {
    if (s.startsWith(u'$')) {
        if (s.size() == 1) NotAnInteger(s);
        uint64_t v = 0;
        for (qsizetype i = 1; i < s.size(); ++i) {
            const int d = HexDigit(s[i]);
            if (d < 0) NotAnInteger(s);
            v = v * 16 + static_cast<uint64_t>(d);
            // Because this is checked after each digit, "$FFFFFFFF" gives 4294967295, read back as
            // -1, while "$100000000" fails at its ninth digit; leading zeros cost nothing.
            if (v > 0xFFFFFFFFu) NotAnInteger(s);
        }
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    qsizetype i = 0;
    bool negative = false;
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        i = 1;
    }
    // An empty text, or a sign alone such as "-", has no digits.
    if (i == s.size()) NotAnInteger(s);
    // Magnitude up to 2^31, enough for the most negative value.
    constexpr uint64_t limit = uint64_t{1} << 31;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < '0' || u > '9') NotAnInteger(s);
        v = v * 10 + (u - '0');
        if (v > limit) NotAnInteger(s);
    }
    // 2^31 is reachable only as "-2147483648"; "2147483648" fails here.
    if (!negative && v == limit) NotAnInteger(s);
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
}

QString IntToStr(int64_t value) { return QString::number(value); }

QString IntToHex(uint64_t value, int digits) {
    // For example, IntToHex(255, 4) gives "00FF"; a value wider than digits is not cut.
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString Trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ') ++b;
    while (e > b && s[e - 1].unicode() <= u' ') --e;
    return s.mid(b, e - b);
}

QString SystemDecimalSeparator() { return QLocale::system().decimalPoint(); }

QString GetCurrentDir() {
    QString dir = QDir::currentPath();
    // The size check keeps "/" itself.
    if (dir.size() > 1 && dir.endsWith(u'/')) dir.chop(1);
    return dir;
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    // A broken symbolic link does not exist, so it gives false.
    return info.exists() && !info.isDir();
}

}  // namespace platform
