// The bit-pattern tab: a number of the chosen type to the bits it occupies in
// memory, most significant bit first, and bits back to the number.
#include <bit>
#include <cstdint>

#include "BitsConvert.h"
#include "Controls.h"
#include "Dialogs.h"
#include "NumberText.h"
#include "Services.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"

using platform::ShowMessage;
using platform::StrToInt;

namespace {

// What changes with the type chosen in cbTypeData2 (its ItemIndex).
struct TBitType {
    int bits;                      // bits of a value, and the cap on bits typed into edBin
    const char16_t* countMessage;  // wrong number of bits for the conversion
    int edBinWidth;
    int sbBinDecX;
    int laResult2_2X;
};

const TBitType kBitTypes[] = {
    {16, u"Ошибка ввода. Введите 16 бит.", 147, 178, 217},
    {32, u"Ошибка ввода. Введите 32 бита.", 280, 311, 350},
    {32, u"Ошибка ввода. Введите 32 бита.", 280, 311, 350},
    {64, u"Ошибка ввода. Введите 64 бита.", 552, 583, 622},
};

const TBitType* BitType(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kBitTypes)) ? &kBitTypes[index] : nullptr;
}

constexpr char16_t kBackspace = 8;

qsizetype BitCount(const QString& text) { return text.size() - text.count(u' '); }

}  // namespace

void TfmZerbicLinux::SetupTabBits() {
    Ui::TabBits::setupUi(Panel2);
    for (QLabel* image : {Image3, Image4}) platform::ShowArrowPicture(image);
    laComment2->adjustSize();
    laInputDigit2->adjustSize();
    MenuItem1->setProperty("OnClick", QStringLiteral("MenuItem1Click"));  // bound with the form's events
}

void TfmZerbicLinux::sbDecBinClick(QObject*) {
    const QString text = edDigit2->text();
    if (text.isEmpty()) {
        ShowMessage(QStringLiteral("Введите число!"));
        return;
    }
    switch (cbTypeData2->currentIndex()) {
        case 0: {
            const int32_t v = StrToInt(text);
            if (v < 0 || v > 65535) {
                ShowMessage(QStringLiteral("Число типа Word должно быть в диапазоне 0..65535"));
                return;
            }
            laResult1_2->setText(IntToBin(v, 15));
            break;
        }
        case 1: laResult1_2->setText(IntToBin(StrToInt(text), 31)); break;
        case 2: {
            float v = 0;
            if (!ReadSingle(text, v)) return;
            laResult1_2->setText(IntToBin(std::bit_cast<uint32_t>(v), 31));
            break;
        }
        case 3: {
            double v = 0;
            if (!ReadDouble(text, v)) return;
            laResult1_2->setText(IntToBin64(std::bit_cast<int64_t>(v), 63));
            break;
        }
        default: break;
    }
}

void TfmZerbicLinux::sbBinDecClick(QObject*) {
    const QString c = RemoveChar(edBin->text(), u' ');
    const TBitType* type = BitType(cbTypeData2->currentIndex());
    if (!type) return;
    if (c.size() != type->bits) {
        ShowMessage(QString::fromUtf16(type->countMessage));
        return;
    }
    edBin->setText(BinToEdBin(c));
    switch (cbTypeData2->currentIndex()) {
        case 0:
        case 1: laResult2_2->setText(platform::IntToStr(BinToInt(c))); break;
        case 2: laResult2_2->setText(SingleToText(std::bit_cast<float>(BinToInt(c)))); break;
        case 3: laResult2_2->setText(DoubleToText(std::bit_cast<double>(BinToInt64(c)))); break;
        default: break;
    }
}

void TfmZerbicLinux::cbTypeData2Change(QObject*) {
    edDigit2->setText(QString());
    edBin->setText(QString());
    laResult1_2->setText(QString());
    laResult2_2->setText(QString());
    const TBitType* type = BitType(cbTypeData2->currentIndex());
    if (!type) return;
    laTypeData2->setText(TypeDescription(cbTypeData2->currentIndex()));
    edBin->resize(type->edBinWidth, edBin->height());
    sbBinDec->move(type->sbBinDecX, sbBinDec->y());
    laResult2_2->move(type->laResult2_2X, laResult2_2->y());
}

void TfmZerbicLinux::edDigit2KeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    if (!AcceptsDecimalChar(cbTypeData2->currentIndex(), KeyChar)) KeyChar = QChar(0);
}

void TfmZerbicLinux::edBinKeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    const char16_t c = KeyChar.unicode();
    // Keys that bring no character (Delete, the arrows) always pass. So does
    // backspace: suppressing its character would suppress the key, and the
    // deleting keys must keep working at the cap.
    if (c == 0 || c == kBackspace) return;
    const TBitType* type = BitType(cbTypeData2->currentIndex());
    const bool bit = c == u'0' || c == u'1' || c == u' ';
    // The cap counts bits only; spaces typed below it go at the next key release.
    if (!bit || !type || BitCount(edBin->text()) >= type->bits) KeyChar = QChar(0);
}

void TfmZerbicLinux::edBinKeyUp(QObject*, quint16&, QChar&, Qt::KeyboardModifiers) {
    if (edBin->text().isEmpty()) return;
    const EdBinState regrouped = RegroupEdBin(edBin->text(), edBin->cursorPosition());
    // Writing the text or the caret drops the selection (and the text also the
    // undo history), so only what changed is written: a release that finds
    // the field in order, as after Ctrl+A or Shift+End, keeps the selection.
    if (regrouped.text != edBin->text()) edBin->setText(regrouped.text);
    if (regrouped.caret != edBin->cursorPosition()) edBin->setCursorPosition(regrouped.caret);
}

void TfmZerbicLinux::MenuItem1Click(QObject*) {
    const auto service = platform::ClipboardService();
    if (!service) return;
    const std::optional<QString> text = service->GetClipboard();
    if (!text || text->isEmpty()) return;
    if (ValidBin(*text))
        edBin->setText(*text);
    else
        ShowMessage(QStringLiteral("В буфере не двоичный код."));
}
