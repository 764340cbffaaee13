// The bit-pattern tab: a number of the chosen type to the bits it occupies in
// memory, most significant bit first, and bits back to the number.
#include <bit>
#include <cstdint>
#include <optional>
#include <variant>

#include "BitsConvert.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FitText.h"
#include "Services.h"
#include "TypeTable.h"
#include "UFmZerbicLinux.h"

using platform::ShowMessage;

namespace {

qsizetype BitCount(const QString& text) { return text.size() - text.count(u' '); }

// The bit text of a value: its memory image, most significant bit first.
QString BitText(const number_type::TValue& value) {
    struct {
        QString operator()(uint16_t v) const { return IntToBin(v, 15); }
        QString operator()(int32_t v) const { return IntToBin(v, 31); }
        QString operator()(float v) const { return IntToBin(std::bit_cast<uint32_t>(v), 31); }
        QString operator()(double v) const { return IntToBin64(std::bit_cast<int64_t>(v), 63); }
    } constexpr text;
    return std::visit(text, value);
}

}  // namespace

void TfmZerbicLinux::SetupTabBits() {
    Ui::TabBits::setupUi(Panel2);
    for (QLabel* image : {Image3, Image4}) platform::ShowArrowPicture(image);
    laComment2->adjustSize();
    laInputDigit2->adjustSize();
    MenuItem1->setProperty("OnClick", QStringLiteral("MenuItem1Click"));  // bound with the form's events
    fit_text::SetHome(laResult1_2, sbDecBin);
    fit_text::SetHome(laResult2_2, sbBinDec);
    fit_text::ShrinkToFit(edDigit2);
    fit_text::ShrinkToFit(edBin);
}


void TfmZerbicLinux::sbDecBinClick(QObject*) {
    const std::optional<number_type::TValue> value = number_type::ReadDecimal(cbTypeData2->currentIndex(), edDigit2->text());
    if (value) fit_text::Show(laResult1_2, BitText(*value));
}

void TfmZerbicLinux::sbBinDecClick(QObject*) {
    const QString c = RemoveChar(edBin->text(), u' ');
    const number_type::TNumberType* type = number_type::Of(cbTypeData2->currentIndex());
    if (!type) return;
    if (c.size() != type->Bits()) {
        ShowMessage(QString::fromUtf16(type->bitCountMessage));
        return;
    }
    edBin->setText(BinToEdBin(c));
    fit_text::Show(laResult2_2, number_type::DecimalText(type->fromBits(c)));
}

void TfmZerbicLinux::cbTypeData2Change(QObject*) {
    edDigit2->setText(QString());
    edBin->setText(QString());
    fit_text::Show(laResult1_2, QString());
    fit_text::Show(laResult2_2, QString());
    const number_type::TNumberType* type = number_type::Of(cbTypeData2->currentIndex());
    if (!type) return;
    laTypeData2->setText(QString::fromUtf16(type->description));
    edBin->resize(type->edBinWidth, edBin->height());
    sbBinDec->move(type->sbBinDecX, sbBinDec->y());
    fit_text::MoveHome(laResult2_2, QPoint(type->laResult2_2X, laResult2_2->y()));
}

void TfmZerbicLinux::edDigit2KeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    if (!number_type::AcceptsDecimalChar(cbTypeData2->currentIndex(), KeyChar)) KeyChar = QChar(0);
}

void TfmZerbicLinux::edBinKeyDown(QObject*, quint16&, QChar& KeyChar, Qt::KeyboardModifiers) {
    // Suppressing backspace's character would suppress the key, and the
    // deleting keys must keep working at the cap.
    if (number_type::AlwaysPasses(KeyChar)) return;
    const char16_t c = KeyChar.unicode();
    const number_type::TNumberType* type = number_type::Of(cbTypeData2->currentIndex());
    const bool bit = c == u'0' || c == u'1' || c == u' ';
    // The cap counts bits only; spaces typed below it go at the next key release.
    if (!bit || !type || BitCount(edBin->text()) >= type->Bits()) KeyChar = QChar(0);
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
