// The memory-bytes tab: a number of the chosen type to the bytes it occupies in
// memory, and bytes back to the number.
#include <QStringList>
#include <cstring>

#include "Controls.h"
#include "Dialogs.h"
#include "NumberText.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "UMyLibrary.h"

using platform::ShowMessage;
using platform::StrToInt;

namespace {

// What changes with the type chosen in cbTypeData1 (its ItemIndex).
struct TByteType {
    const char16_t* description;
    const char16_t* digitChars;  // accepted by edDigit1 besides backspace
    int cap;                     // length of edBytes at which typing stops
    int bytes;                   // size of the memory image
    const char16_t* layoutMessage;  // for a byte text of the wrong layout
};

constexpr char16_t kFloatChars[] = u",-.0123456789Ee";
constexpr char16_t kFourBytes[] = u"Ошибка ввода. Введите 4 байта в Hex-виде через пробел.";

const TByteType kByteTypes[] = {
    {u"целое число без знака в диапазоне [0 : 65535] (2 байта)", u"0123456789", 5, 2,
     u"Ошибка ввода. Введите 2 байта в Hex-виде через пробел."},
    {u"целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)", u"-0123456789", 11, 4, kFourBytes},
    {u"число с плавающей запятой со знаком (4 байта)", kFloatChars, 11, 4, kFourBytes},
    {u"число с плавающей запятой со знаком (8 байт)", kFloatChars, 23, 8,
     u"Ошибка ввода. Введите 8 байт в Hex-виде через пробел."},
};

const TByteType* ByteType(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kByteTypes)) ? &kByteTypes[index] : nullptr;
}

constexpr char16_t kBackspace = 8;

QString PairsText(const TArrReal& bytes, int n, bool highFirst) {
    QString s;
    for (int i = 0; i < n; ++i) s += platform::IntToHex(bytes[highFirst ? n - 1 - i : i], 2) + u' ';
    return s;
}

template <class T>
int ToBytes(T value, TArrReal& bytes) {
    std::memcpy(bytes.data(), &value, sizeof value);
    return static_cast<int>(sizeof value);
}

template <class T>
T FromBytes(const TArrReal& bytes) {
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

// At most `limit` characters other than "-", "," and "." before the exponent.
bool ValidMantissa(const QString& str, int limit) {
    const QString m = Lexema(Lexema(str, 1, u'E'), 1, u'e');
    int count = 0;
    for (const QChar c : m)
        if (c != u'-' && c != u',' && c != u'.') ++count;
    return count <= limit;
}

}  // namespace

void TfmZerbicLinux::SetupTabBytes() {
    Ui::TabBytes::setupUi(Panel1);
    for (QLabel* image : {Image1, Image2}) platform::ShowArrowPicture(image);
    laComment->adjustSize();
    laInputDigit1->adjustSize();
}

uint16_t TfmZerbicLinux::WordToByte(uint16_t inWord, TArrReal& bytes) {
    return static_cast<uint16_t>(ToBytes(inWord, bytes));
}
uint16_t TfmZerbicLinux::ByteToWord(TArrReal bytes) { return FromBytes<uint16_t>(bytes); }
int32_t TfmZerbicLinux::IntegerToByte(int32_t inInteger, TArrReal& bytes) { return ToBytes(inInteger, bytes); }
int32_t TfmZerbicLinux::ByteToInteger(TArrReal bytes) { return FromBytes<int32_t>(bytes); }
int32_t TfmZerbicLinux::RealToByte(float inReal, TArrReal& bytes) { return ToBytes(inReal, bytes); }
float TfmZerbicLinux::ByteToReal(TArrReal bytes) { return FromBytes<float>(bytes); }
int32_t TfmZerbicLinux::DoubleToByte(double inReal, TArrReal& bytes) { return ToBytes(inReal, bytes); }
double TfmZerbicLinux::ByteToDouble(TArrReal bytes) { return FromBytes<double>(bytes); }

QString TfmZerbicLinux::LowFirstText(const TArrReal& bytes, int n) {
    return PairsText(bytes, n, false) + QStringLiteral(" младший байт <---> старший байт");
}

QString TfmZerbicLinux::HighFirstText(const TArrReal& bytes, int n) {
    return PairsText(bytes, n, true) + QStringLiteral(" старший байт <---> младший байт");
}

bool TfmZerbicLinux::ReadByteText(const QString& text, int n, TArrReal& bytes) {
    if (text.size() != 3 * n - 1) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool separator = i % 3 == 2;
        if ((text[i] == u' ') != separator) return false;
    }
    TArrReal read = bytes;
    for (int k = 0; k < n; ++k) read[k] = static_cast<uint8_t>(StrToInt(u'$' + text.mid(3 * k, 2)));
    bytes = read;
    return true;
}

bool TfmZerbicLinux::ValidSingle(const QString& str) { return ValidMantissa(str, 8); }
bool TfmZerbicLinux::ValidDouble(const QString& str) { return ValidMantissa(str, 16); }

void TfmZerbicLinux::sbDecBytesClick(QObject*) {
    const QString text = edDigit1->text();
    if (text.isEmpty()) {
        ShowMessage(QStringLiteral("Введите число!"));
        return;
    }
    TArrReal b{};
    int n = 0;
    switch (cbTypeData1->currentIndex()) {
        case 0: {
            const int32_t v = StrToInt(text);
            if (v < 0 || v > 65535) {
                ShowMessage(QStringLiteral("Число типа Word должно быть в диапазоне 0..65535"));
                return;
            }
            n = WordToByte(static_cast<uint16_t>(v), b);
            break;
        }
        case 1: n = IntegerToByte(StrToInt(text), b); break;
        case 2: {
            float v = 0;
            if (!ReadSingle(text, v)) return;
            n = RealToByte(v, b);
            break;
        }
        case 3: {
            double v = 0;
            if (!ReadDouble(text, v)) return;
            n = DoubleToByte(v, b);
            break;
        }
        default: return;
    }
    laResult1_1->setText(LowFirstText(b, n));
    laResult2_1->setText(HighFirstText(b, n));
}

void TfmZerbicLinux::sbBytesDecClick(QObject*) {
    const int index = cbTypeData1->currentIndex();
    const TByteType* type = ByteType(index);
    if (!type) return;
    TArrReal b{};
    if (!ReadByteText(edBytes->text(), type->bytes, b)) {
        ShowMessage(QString::fromUtf16(type->layoutMessage));
        return;
    }
    switch (index) {
        case 0: laResult3_1->setText(platform::IntToStr(ByteToWord(b))); break;
        case 1: laResult3_1->setText(platform::IntToStr(ByteToInteger(b))); break;
        case 2: laResult3_1->setText(SingleToText(ByteToReal(b))); break;
        default: laResult3_1->setText(DoubleToText(ByteToDouble(b))); break;
    }
}

void TfmZerbicLinux::cbTypeData1Change(QObject*) {
    edDigit1->setText(QString());
    edBytes->setText(QString());
    laResult1_1->setText(QString());
    laResult2_1->setText(QString());
    laResult3_1->setText(QString());
    if (const TByteType* type = ByteType(cbTypeData1->currentIndex()))
        laTypeData1->setText(QString::fromUtf16(type->description));
}

QString TfmZerbicLinux::TypeDescription(int typeIndex) {
    const TByteType* type = ByteType(typeIndex);
    return type ? QString::fromUtf16(type->description) : QString();
}

bool TfmZerbicLinux::AcceptsDecimalChar(int typeIndex, QChar KeyChar) {
    if (KeyChar.unicode() == 0 || KeyChar.unicode() == kBackspace) return true;
    const TByteType* type = ByteType(typeIndex);
    return type && QStringView(type->digitChars).contains(KeyChar);
}

void TfmZerbicLinux::edDigit1KeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    if (!AcceptsDecimalChar(cbTypeData1->currentIndex(), KeyChar)) KeyChar = QChar(0);
}

void TfmZerbicLinux::edBytesKeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    const char16_t c = KeyChar.unicode();
    if (c == 0 || c == kBackspace) return;
    const bool hex = c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    const TByteType* type = ByteType(cbTypeData1->currentIndex());
    if (!hex || !type || edBytes->text().size() >= type->cap) KeyChar = QChar(0);
}
