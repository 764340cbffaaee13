#pragma once
// The four number types of the two type tabs, by the item index of their type
// combo boxes (cbTypeData1, cbTypeData2): 0 Word, 1 Integer, 2 Single,
// 3 Double. Every rule of the two tabs that depends on the type reads it here.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

// Byte buffer of the memory-image routines; they use its first 2, 4 or 8 bytes.
using TArrReal = std::array<uint8_t, 10>;

namespace number_type {

// A value of one of the four types.
using TValue = std::variant<uint16_t, int32_t, float, double>;

struct TNumberType {
    const char16_t* description;     // shown under the type combo box
    const char16_t* decimalChars;    // accepted by the decimal fields besides backspace
    int bytes;                       // size of a value's memory image
    int byteTextLength;              // a full byte text: where typing into edBytes stops
    const char16_t* byteTextMessage; // a byte text of the wrong layout
    const char16_t* bitCountMessage; // a bit text with the wrong number of bits
    // The bit tab's lower row: width of edBin, X of sbBinDec and laResult2_2.
    int edBinWidth;
    int sbBinDecX;
    int laResult2_2X;
    // A decimal field's text, not empty, read as the type (see ReadDecimal).
    std::optional<TValue> (*readDecimal)(const QString& text);
    // The value whose memory image is the first `bytes` bytes of the buffer.
    TValue (*fromBytes)(const TArrReal& bytes);
    // The value whose memory image is a text of Bits() bit characters, most
    // significant first.
    TValue (*fromBits)(const QString& bits);

    int Bits() const { return 8 * bytes; }
};

// The type of a combo box item index; nullptr for an index outside 0..3.
const TNumberType* Of(int typeIndex);

// Keys that bring no character (the character 0: Delete, the arrows) and
// backspace pass every key filter of the two tabs, so the keys that move the
// caret or delete keep working also at a field's cap.
bool AlwaysPasses(QChar keyChar);

// Whether a decimal field of the type takes the typed character; the keys
// that always pass included.
bool AcceptsDecimalChar(int typeIndex, QChar keyChar);

// The text of a decimal field read as the type, with the tab's messages:
// an empty text shows "Введите число!", a Word outside 0..65535 the Word
// range message, a Single or Double text that is not a number or is out of
// the type's range its message; each gives no value. An integer text that
// the standard conversion rejects raises platform::EConvertError. An index
// outside 0..3 gives no value and no message.
std::optional<TValue> ReadDecimal(int typeIndex, const QString& text);

// A value as the result labels show it in decimal: an integer as the
// platform writes it, a Single or Double as NumberText.h does.
QString DecimalText(const TValue& value);

}  // namespace number_type
