#pragma once
// The small text and file helpers the window uses: integer conversions in the
// forms the window's fields hold, trimming, and the working directory.
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace platform {

// Raised when a text is not a number of the expected form; what() names the text.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// The current directory, without a trailing separator (except "/" itself).
QString GetCurrentDir();
// True for an existing file (symbolic links followed), false for directories.
bool FileExists(const QString& path);

}  // namespace platform
