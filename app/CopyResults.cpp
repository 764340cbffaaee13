// Copying a result label's text to the clipboard after the user confirms.
#include <QPointer>
#include <memory>

#include "Dialogs.h"
#include "Services.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "UMyLibrary.h"

namespace {

// The close callback of the confirmation box. The click holds one reference
// and the box another while it needs it; the label is read when the answer
// comes, not when the box opened.
class TCopyCallback {
public:
    using TCut = QString (*)(const QString& text);

    TCopyCallback(TfmZerbicLinux* self, QLabel* label, TCut cut) : Self(self), label_(label), cut_(cut) {}

    void operator()(platform::TModalResult AResult) const {
        if (AResult != platform::mrYes || !label_ || !uClipBoard) return;
        uClipBoard->SetClipboard(cut_(label_->text()));
    }

    TfmZerbicLinux* Self;
    std::shared_ptr<platform::IClipboardService> uClipBoard;

private:
    QPointer<QLabel> label_;
    TCut cut_;
};

// The bytes in front of the caption (" младший байт ..."), whose first letter is "м".
QString BytesBeforeCaption(const QString& text) { return platform::Trim(Lexema(text, 1, u'м')); }
QString WholeText(const QString& text) { return text; }
QString Trimmed(const QString& text) { return platform::Trim(text); }

void AskAndCopy(TfmZerbicLinux* self, QLabel* label, TCopyCallback::TCut cut) {
    const auto callback = std::make_shared<TCopyCallback>(self, label, cut);
    if (label->text().isEmpty()) return;
    callback->uClipBoard = platform::ClipboardService();
    if (!callback->uClipBoard) return;
    platform::MessageDialog(QStringLiteral("Скопировать результат в буфер обмена?"),
                            platform::TMsgDlgType::mtConfirmation,
                            {platform::TMsgDlgBtn::mbYes, platform::TMsgDlgBtn::mbNo}, platform::TMsgDlgBtn::mbNo, 0,
                            [callback](platform::TModalResult AResult) { (*callback)(AResult); });
}

}  // namespace

void TfmZerbicLinux::laResult1_1Click(QObject*) { AskAndCopy(this, laResult1_1, &BytesBeforeCaption); }
void TfmZerbicLinux::laResult3_1Click(QObject*) { AskAndCopy(this, laResult3_1, &WholeText); }
void TfmZerbicLinux::laResult1_2Click(QObject*) { AskAndCopy(this, laResult1_2, &Trimmed); }
void TfmZerbicLinux::laResult2_2Click(QObject*) { AskAndCopy(this, laResult2_2, &Trimmed); }
