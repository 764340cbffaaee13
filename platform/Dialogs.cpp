/*
 * Routes message boxes through a process-wide, replaceable service whose default shows QMessageBox
 * boxes. Current holds the installed service, and SetDialogService swaps it. Each free function
 * copies the pointer before calling, so a service replaced while a modal box is open stays alive
 * until that call returns. The helpers translate the dialog enums into QMessageBox buttons and
 * icons, and the clicked button back into a modal result.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::StandardButton ToQt(TMsgDlgBtn b) {
    switch (b) {
        case TMsgDlgBtn::mbYes: return QMessageBox::Yes;
        case TMsgDlgBtn::mbNo: return QMessageBox::No;
        case TMsgDlgBtn::mbOK: return QMessageBox::Ok;
        case TMsgDlgBtn::mbCancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

TModalResult FromQt(int button) {
    switch (button) {
        case QMessageBox::Yes: return mrYes;
        case QMessageBox::No: return mrNo;
        case QMessageBox::Ok: return mrOk;
        case QMessageBox::Cancel: return mrCancel;
        // Any button other than the four maps to Cancel.
        default: return mrCancel;
    }
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return QMessageBox::Warning;
        case TMsgDlgType::mtError: return QMessageBox::Critical;
        case TMsgDlgType::mtInformation: return QMessageBox::Information;
        case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
        case TMsgDlgType::mtCustom: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The desktop's modal boxes, owned by the window that is active.
class TQtDialogs final : public IDialogService {
public:
    void ShowMessage(const QString& text) override { Box(QMessageBox::NoIcon, text); }
    void ShowException(const QString& text) override { Box(QMessageBox::Critical, text); }

    TModalResult MessageDialog(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
                               TMsgDlgBtn defaultButton) override {
        // The box is created with no buttons, so only the listed ones appear; the active window,
        // which may be none, owns it.
        QMessageBox box(IconOf(type), QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        for (TMsgDlgBtn b : buttons) box.addButton(ToQt(b));
        box.setDefaultButton(ToQt(defaultButton));
        // Escape gives the default button's result, so dismissing the box gives the same answer as
        // pressing Enter.
        box.setEscapeButton(box.button(ToQt(defaultButton)));
        // exec returns the clicked standard button; Yes, for example, becomes mrYes, which is 6.
        return FromQt(box.exec());
    }

private:
    static void Box(QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

std::shared_ptr<IDialogService>& Current() {
    // The function-local static is built on first use, so a service exists before any box,
    // whatever the order of static initialisation.
    static std::shared_ptr<IDialogService> service = std::make_shared<TQtDialogs>();
    return service;
}

}  // namespace

std::shared_ptr<IDialogService> SetDialogService(std::shared_ptr<IDialogService> service) {
    // Null restores the desktop boxes, so Current never holds an empty pointer.
    if (!service) service = std::make_shared<TQtDialogs>();
    // The previous service is returned so a test can put it back after recording.
    return std::exchange(Current(), std::move(service));
}

void ShowMessage(const QString& text) {
    const auto service = Current();  // stays alive even if the box swaps services
    service->ShowMessage(text);
}

void ShowException(const QString& text) {
    const auto service = Current();
    service->ShowException(text);
}

void MessageDialog(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
                   TMsgDlgBtn defaultButton, int /*helpContext*/, TInputCloseDialogProc closeProc) {
    const auto service = Current();
    const TModalResult result = service->MessageDialog(text, type, buttons, defaultButton);
    // An empty callback is skipped, and the result is then dropped.
    if (closeProc) closeProc(result);
}

}  // namespace platform
