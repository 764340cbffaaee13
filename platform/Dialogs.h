#pragma once
// Message boxes. Every box of the window goes through the dialog service, so
// tests can put a recorder in place of the real modal boxes.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// Modal results, numbered as the buttons' results are numbered on the desktop.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// Close callback of a message dialog: receives the modal result.
using TInputCloseDialogProc = std::function<void(TModalResult AResult)>;

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Modal box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // Modal error box with an OK button: the display of an exception.
    virtual void ShowException(const QString& text) = 0;
    // Modal box with a choice of buttons; returns the modal result.
    virtual TModalResult MessageDialog(const QString& text, TMsgDlgType type,
                                       const TMsgDlgButtons& buttons, TMsgDlgBtn defaultButton) = 0;
};

// Installs a dialog service and returns the previous one; nullptr restores the
// desktop's boxes.
std::shared_ptr<IDialogService> SetDialogService(std::shared_ptr<IDialogService> service);

void ShowMessage(const QString& text);
void ShowException(const QString& text);

// Shows the box and, once it has closed, calls `closeProc` with the result,
// all before returning. The dialog keeps its own copy of the callback (and so a
// reference to whatever the callback holds) for as long as it needs it.
void MessageDialog(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
                   TMsgDlgBtn defaultButton, int helpContext, TInputCloseDialogProc closeProc);

}  // namespace platform
