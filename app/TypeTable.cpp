#include "TypeTable.h"

#include <QStringView>
#include <iterator>

#include "Dialogs.h"
#include "NumberText.h"
#include "SysUtils.h"

namespace number_type {

namespace {

constexpr char16_t kFloatChars[] = u",-.0123456789Ee";
constexpr char16_t kFourBytes[] = u"Ошибка ввода. Введите 4 байта в Hex-виде через пробел.";
constexpr char16_t kThirtyTwoBits[] = u"Ошибка ввода. Введите 32 бита.";

const TNumberType kTypes[] = {
    {u"целое число без знака в диапазоне [0 : 65535] (2 байта)", u"0123456789", 2, 5,
     u"Ошибка ввода. Введите 2 байта в Hex-виде через пробел.", u"Ошибка ввода. Введите 16 бит.", 147, 178, 217},
    {u"целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)", u"-0123456789", 4, 11, kFourBytes,
     kThirtyTwoBits, 280, 311, 350},
    {u"число с плавающей запятой со знаком (4 байта)", kFloatChars, 4, 11, kFourBytes, kThirtyTwoBits, 280, 311, 350},
    {u"число с плавающей запятой со знаком (8 байт)", kFloatChars, 8, 23,
     u"Ошибка ввода. Введите 8 байт в Hex-виде через пробел.", u"Ошибка ввода. Введите 64 бита.", 552, 583, 622},
};

}  // namespace

bool AlwaysPasses(QChar keyChar) {
    constexpr char16_t kBackspace = 8;
    return keyChar.unicode() == 0 || keyChar.unicode() == kBackspace;
}

const TNumberType* Of(int typeIndex) {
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
    switch (typeIndex) {
        case 0: {
            const int32_t v = platform::StrToInt(text);
            if (v < 0 || v > 65535) {
                platform::ShowMessage(QStringLiteral("Число типа Word должно быть в диапазоне 0..65535"));
                return std::nullopt;
            }
            return static_cast<uint16_t>(v);
        }
        case 1: return platform::StrToInt(text);
        case 2: {
            float v = 0;
            if (!ReadSingle(text, v)) return std::nullopt;
            return v;
        }
        case 3: {
            double v = 0;
            if (!ReadDouble(text, v)) return std::nullopt;
            return v;
        }
        default: return std::nullopt;
    }
}

}  // namespace number_type
