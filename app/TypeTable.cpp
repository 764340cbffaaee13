/*
 * Holds one table row per number type, indexed by combo item, and the functions the byte and bit
 * tabs call to look up a type, filter keys, read a decimal field and write a value in decimal.
 * Each row carries the type's texts, sizes, layout coordinates and three function pointers. The
 * readers show their own messages and return no value on refusal, so callers only test the
 * optional.
 */
#include "TypeTable.h"

#include <QStringView>
#include <bit>
#include <iterator>

#include "BitsConvert.h"
#include "Dialogs.h"
#include "NumberText.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"

namespace number_type {

namespace {

// Single and Double share these characters, and the two 4-byte types share the messages below.
constexpr char16_t kFloatChars[] = u",-.0123456789Ee";
constexpr char16_t kFourBytes[] = u"Ошибка ввода. Введите 4 байта в Hex-виде через пробел.";
constexpr char16_t kThirtyTwoBits[] = u"Ошибка ввода. Введите 32 бита.";

std::optional<TValue> ReadWord(const QString& text) {
    // The range is checked on the full int32_t before narrowing, so 70000 is refused instead of
    // wrapping to 4464.
    const int32_t v = platform::StrToInt(text);
    if (v < 0 || v > 65535) {
        platform::ShowMessage(QStringLiteral("Число типа Word должно быть в диапазоне 0..65535"));
        return std::nullopt;
    }
    return static_cast<uint16_t>(v);
}

// Integer has no range message; a text that StrToInt rejects raises instead.
std::optional<TValue> ReadInteger(const QString& text) { return platform::StrToInt(text); }

// Single and Double: `read` shows its own message for a text it refuses.
template <class T, bool (*read)(const QString&, T&)>
std::optional<TValue> ReadFloat(const QString& text) {
    T v = 0;
    if (!read(text, v)) return std::nullopt;
    return v;
}

// The window's memory-image routine for the type, as a value of any type.
template <auto byteTo>
TValue FromBytes(const TArrReal& bytes) {
    // byteTo returns one of the four types, which selects the matching TValue alternative.
    return byteTo(bytes);
}

// Sixteen bits read as 0..65535, thirty-two as two's complement.
TValue WordFromBits(const QString& bits) { return static_cast<uint16_t>(BinToInt(bits)); }
TValue IntegerFromBits(const QString& bits) { return BinToInt(bits); }
// bit_cast reuses the 32-bit pattern as a float without converting the number: 0x3F800000 gives
// 1.0f.
TValue SingleFromBits(const QString& bits) { return std::bit_cast<float>(BinToInt(bits)); }
TValue DoubleFromBits(const QString& bits) { return std::bit_cast<double>(BinToInt64(bits)); }

// Rows follow combo item order. byteTextLength is 3 * bytes - 1 for each row: 5, 11, 11, 23.
const TNumberType kTypes[] = {
    {u"целое число без знака в диапазоне [0 : 65535] (2 байта)", u"0123456789", 2, 5,
     u"Ошибка ввода. Введите 2 байта в Hex-виде через пробел.", u"Ошибка ввода. Введите 16 бит.", 147, 178, 217,
     &ReadWord, &FromBytes<&TfmZerbicLinux::ByteToWord>, &WordFromBits},
    {u"целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)", u"-0123456789", 4, 11, kFourBytes,
     kThirtyTwoBits, 280, 311, 350, &ReadInteger, &FromBytes<&TfmZerbicLinux::ByteToInteger>, &IntegerFromBits},
    {u"число с плавающей запятой со знаком (4 байта)", kFloatChars, 4, 11, kFourBytes, kThirtyTwoBits, 280, 311, 350,
     &ReadFloat<float, ReadSingle>, &FromBytes<&TfmZerbicLinux::ByteToReal>, &SingleFromBits},
    {u"число с плавающей запятой со знаком (8 байт)", kFloatChars, 8, 23,
     u"Ошибка ввода. Введите 8 байт в Hex-виде через пробел.", u"Ошибка ввода. Введите 64 бита.", 552, 583, 622,
     &ReadFloat<double, ReadDouble>, &FromBytes<&TfmZerbicLinux::ByteToDouble>, &DoubleFromBits},
};

}  // namespace

bool AlwaysPasses(QChar keyChar) {
    // Character 8 is backspace.
    constexpr char16_t kBackspace = 8;
    return keyChar.unicode() == 0 || keyChar.unicode() == kBackspace;
}

const TNumberType* Of(int typeIndex) {
    // The bound follows the table's size, so a row added to kTypes becomes reachable.
    return typeIndex >= 0 && typeIndex < static_cast<int>(std::size(kTypes)) ? &kTypes[typeIndex] : nullptr;
}

bool AcceptsDecimalChar(int typeIndex, QChar keyChar) {
    if (AlwaysPasses(keyChar)) return true;
    const TNumberType* type = Of(typeIndex);
    return type && QStringView(type->decimalChars).contains(keyChar);
}

std::optional<TValue> ReadDecimal(int typeIndex, const QString& text) {
    // The empty field is refused before the type is looked at.
    if (text.isEmpty()) {
        platform::ShowMessage(QStringLiteral("Введите число!"));
        return std::nullopt;
    }
    const TNumberType* type = Of(typeIndex);
    // An unknown index gives no value and shows nothing.
    return type ? type->readDecimal(text) : std::nullopt;
}

QString DecimalText(const TValue& value) {
    // One overload per alternative; Word and Integer both print through IntToStr.
    struct {
        QString operator()(uint16_t v) const { return platform::IntToStr(v); }
        QString operator()(int32_t v) const { return platform::IntToStr(v); }
        QString operator()(float v) const { return SingleToText(v); }
        QString operator()(double v) const { return DoubleToText(v); }
    } constexpr text;
    return std::visit(text, value);
}

}  // namespace number_type
