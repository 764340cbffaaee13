#pragma once
// The small text and file helpers the window uses: integer conversions in the
// forms the window's fields hold, trimming, the user's decimal separator and
// the working directory.
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace platform {

// An error whose message the user reads. Message is the whole text, whatever
// characters it holds (a NUL included), and is what the error display shows;
// what() gives the same text in UTF-8 for other readers, and C strings end at a
// NUL.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Raised when a text is not a number of the expected form; the message names
// the text.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Decimal text (optional sign, at least one digit) or "$" followed by
// hexadecimal digits, to a signed 32-bit value. Hexadecimal values up to
// $FFFFFFFF are read as their 32-bit two's-complement pattern. Anything else,
// including surrounding spaces, raises EConvertError
// "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& s);

QString IntToStr(int64_t value);
// Upper-case hexadecimal, padded with zeros to at least `digits` digits.
QString IntToHex(uint64_t value, int digits);
// Removes spaces and control characters (code <= 32) at both ends.
QString Trim(const QString& s);

// The decimal separator of the user's number format, from the locale that the
// environment names (LC_ALL, LC_NUMERIC, LANG). Read from the toolkit's own
// locale tables, so it needs no locale installed in the C library and leaves
// the process's C locale as it is.
QString SystemDecimalSeparator();

// The current directory, without a trailing separator (except "/" itself).
QString GetCurrentDir();
// True for an existing file (symbolic links followed), false for directories.
bool FileExists(const QString& path);

}  // namespace platform
