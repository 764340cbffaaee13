// The memory-bytes tab: a number of the chosen type to the bytes it occupies in
// memory, and bytes back to the number.
#include <QStringList>
#include <cstring>
#include <optional>
#include <variant>

#include "Controls.h"
#include "Dialogs.h"
#include "FitText.h"
#include "SysUtils.h"
#include "TypeTable.h"
#include "UFmZerbicLinux.h"
#include "UMyLibrary.h"

using platform::ShowMessage;
using platform::StrToInt;

namespace {

// An overload set for std::visit.
template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// Writes the first n bytes as two-digit hex pairs, each followed by a space; highFirst walks from
// index n-1 down. For a Word 0x1234 on a little-endian host the bytes hold 34 12, so false gives
// "34 12 " and true gives "12 34 ".
QString PairsText(const TArrReal& bytes, int n, bool highFirst) {
    QString s;
    for (int i = 0; i < n; ++i) s += platform::IntToHex(bytes[highFirst ? n - 1 - i : i], 2) + u' ';
    return s;
}

template <class T>
int ToBytes(T value, TArrReal& bytes) {
    // Copies the value's exact memory image. That is at most 8 bytes, which fits the 10-byte
    // buffer, and the memcpy leaves the bytes past the value untouched.
    std::memcpy(bytes.data(), &value, sizeof value);
    // The count is the type's size (2, 4, 4 or 8), which callers pass as n to the byte-text
    // routines.
    return static_cast<int>(sizeof value);
}

template <class T>
T FromBytes(const TArrReal& bytes) {
    // The memcpy below overwrites every byte of value, so it needs no initializer.
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

// At most `limit` characters other than "-", "," and "." before the exponent.
bool ValidMantissa(const QString& str, int limit) {
    // Takes the text before the first 'E', then before the first 'e': "-1.25E+3" leaves "-1.25",
    // which counts 3 for the characters 1, 2 and 5.
    const QString m = Lexema(Lexema(str, 1, u'E'), 1, u'e');
    int count = 0;
    for (const QChar c : m)
        if (c != u'-' && c != u',' && c != u'.') ++count;
    return count <= limit;
}

}  // namespace

void TfmZerbicLinux::SetupTabBytes() {
    // Builds the tab's form inside Panel1, which the constructor creates before calling this.
    Ui::TabBytes::setupUi(Panel1);
    for (QLabel* image : {Image1, Image2}) platform::ShowArrowPicture(image);
    laComment->adjustSize();
    laInputDigit1->adjustSize();
    fit_text::SetHome(laResult1_1, sbDecBytes);
    fit_text::SetHome(laResult2_1, sbDecBytes);
    fit_text::SetHome(laResult3_1, sbBytesDec);
    fit_text::ShrinkToFit(edDigit1);
    fit_text::ShrinkToFit(edBytes);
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
    // A text of n pairs with single spaces between them is 3n-1 characters long: 5 for a Word ("34
    // 12"), 11 for four bytes and 23 for eight.
    if (text.size() != 3 * n - 1) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool separator = i % 3 == 2;
        // Every third character (index 2, 5, 8, ...) must be a space and no other may be, so
        // doubled or missing spaces are refused before any parsing.
        if ((text[i] == u' ') != separator) return false;
    }
    // Parses into a copy and assigns bytes only after every pair has parsed, so a pair that raises
    // the conversion error leaves the caller's buffer unchanged.
    TArrReal read = bytes;
    // The '$' prefix asks StrToInt for hexadecimal, so "12" gives 18.
    for (int k = 0; k < n; ++k) read[k] = static_cast<uint8_t>(StrToInt(u'$' + text.mid(3 * k, 2)));
    bytes = read;
    return true;
}

// Single allows 8 mantissa characters and Double 16; ValidMantissa counts them.
bool TfmZerbicLinux::ValidSingle(const QString& str) { return ValidMantissa(str, 8); }
bool TfmZerbicLinux::ValidDouble(const QString& str) { return ValidMantissa(str, 16); }

void TfmZerbicLinux::sbDecBytesClick(QObject*) {
    const std::optional<number_type::TValue> value = number_type::ReadDecimal(cbTypeData1->currentIndex(), edDigit1->text());
    // ReadDecimal has already shown any message; a refused text leaves the result labels as they
    // were.
    if (!value) return;
    TArrReal b{};
    // Every lambda returns int, so the Word case casts WordToByte's uint16_t, because std::visit
    // needs one return type from all alternatives. b starts zeroed, and n is the image size of the
    // alternative held.
    const int n = std::visit(TOverloaded{[&b](uint16_t v) { return static_cast<int>(WordToByte(v, b)); },
                                         [&b](int32_t v) { return IntegerToByte(v, b); },
                                         [&b](float v) { return RealToByte(v, b); },
                                         [&b](double v) { return DoubleToByte(v, b); }},
                             *value);
    fit_text::Show(laResult1_1, LowFirstText(b, n));
    fit_text::Show(laResult2_1, HighFirstText(b, n));
}

void TfmZerbicLinux::sbBytesDecClick(QObject*) {
    const number_type::TNumberType* type = number_type::Of(cbTypeData1->currentIndex());
    // There is no type for an index outside 0..3, so nothing happens.
    if (!type) return;
    TArrReal b{};
    // A text of the wrong layout shows the type's own message; a pair that is not hexadecimal
    // raises instead.
    if (!ReadByteText(edBytes->text(), type->bytes, b)) {
        ShowMessage(QString::fromUtf16(type->byteTextMessage));
        return;
    }
    // fromBytes reads only the first type->bytes bytes of b.
    fit_text::Show(laResult3_1, number_type::DecimalText(type->fromBytes(b)));
}

void TfmZerbicLinux::cbTypeData1Change(QObject*) {
    // Inputs and results of the old type are cleared because their sizes and layouts no longer
    // match; the description changes only for a valid index.
    edDigit1->setText(QString());
    edBytes->setText(QString());
    fit_text::Show(laResult1_1, QString());
    fit_text::Show(laResult2_1, QString());
    fit_text::Show(laResult3_1, QString());
    if (const number_type::TNumberType* type = number_type::Of(cbTypeData1->currentIndex()))
        laTypeData1->setText(QString::fromUtf16(type->description));
}

void TfmZerbicLinux::edDigit1KeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    // Setting KeyChar to the character 0 turns the key into one that brings no character, so the
    // field ignores it.
    if (!number_type::AcceptsDecimalChar(cbTypeData1->currentIndex(), KeyChar)) KeyChar = QChar(0);
}

void TfmZerbicLinux::edBytesKeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    if (number_type::AlwaysPasses(KeyChar)) return;
    const char16_t c = KeyChar.unicode();
    // Only hex digits of either case and the space may be typed; ReadByteText checks where the
    // spaces go.
    const bool hex = c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    const number_type::TNumberType* type = number_type::Of(cbTypeData1->currentIndex());
    // Typing stops once the text reaches byteTextLength (3 * bytes - 1, e.g. 11 for Integer). Keys
    // that always pass have already returned, so deleting still works at the cap.
    if (!hex || !type || edBytes->text().size() >= type->byteTextLength) KeyChar = QChar(0);
}
