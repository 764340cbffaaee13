/*
 * Implements the test recorders. The dialog recorder stores every box it is asked to show and
 * answers dialogs from a queue or from the default button. A TRecorders object owns one recorder
 * of each kind through its private TSaved, installs all four as the platform's services when it is
 * built and reinstalls the previous ones when it is destroyed. Tests read the shown texts through
 * Texts and its per-kind helpers.
 */
#include "Recorders.h"

namespace testing_support {

void TDialogRecorder::ShowMessage(const QString& text) { boxes.push_back(TBox{TBoxKind::Message, text, {}, {}, {}}); }

void TDialogRecorder::ShowException(const QString& text) { boxes.push_back(TBox{TBoxKind::Exception, text, {}, {}, {}}); }

// The box is recorded before whileOpen runs, so the hook already finds it in boxes. Queued answers
// are used first, in order. With none left, the default button decides: mbNo gives mrNo, and a
// button outside the four cases gives mrNone.
platform::TModalResult TDialogRecorder::MessageDialog(const QString& text, platform::TMsgDlgType type,
                                                      const platform::TMsgDlgButtons& buttons,
                                                      platform::TMsgDlgBtn defaultButton) {
    boxes.push_back({TBoxKind::Dialog, text, type, buttons, defaultButton});
    if (whileOpen) whileOpen();
    if (!answers.empty()) {
        const platform::TModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (defaultButton) {
        case platform::TMsgDlgBtn::mbYes: return platform::mrYes;
        case platform::TMsgDlgBtn::mbNo: return platform::mrNo;
        case platform::TMsgDlgBtn::mbOK: return platform::mrOk;
        case platform::TMsgDlgBtn::mbCancel: return platform::mrCancel;
    }
    return platform::mrNone;
}

struct TRecorders::TSaved {
    std::shared_ptr<TDialogRecorder> dialogs = std::make_shared<TDialogRecorder>();
    std::shared_ptr<TClipboardRecorder> clipboard = std::make_shared<TClipboardRecorder>();
    std::shared_ptr<TOpenerRecorder> opener = std::make_shared<TOpenerRecorder>();
    std::shared_ptr<TProcessRecorder> process = std::make_shared<TProcessRecorder>();
    std::shared_ptr<platform::IDialogService> oldDialogs;
    std::shared_ptr<platform::IClipboardService> oldClipboard;
    std::shared_ptr<platform::IFileOpener> oldOpener;
    std::shared_ptr<platform::IProcessRunner> oldProcess;
};

TRecorders::TRecorders() : TRecorders(std::make_unique<TSaved>()) {}

// The references bind to the recorders that TSaved's shared pointers hold, and saved_ then keeps
// them alive for the object's whole life.
TRecorders::TRecorders(std::unique_ptr<TSaved> saved)
    : dialogs(*saved->dialogs),
      clipboard(*saved->clipboard),
      opener(*saved->opener),
      process(*saved->process),
      saved_(std::move(saved)) {
    // Each setter returns the service it replaces, which the destructor puts back.
    saved_->oldDialogs = platform::SetDialogService(saved_->dialogs);
    saved_->oldClipboard = platform::SetClipboardService(saved_->clipboard);
    saved_->oldOpener = platform::SetFileOpener(saved_->opener);
    saved_->oldProcess = platform::SetProcessRunner(saved_->process);
}

TRecorders::~TRecorders() {
    platform::SetDialogService(saved_->oldDialogs);
    platform::SetClipboardService(saved_->oldClipboard);
    platform::SetFileOpener(saved_->oldOpener);
    platform::SetProcessRunner(saved_->oldProcess);
}

std::vector<QString> TRecorders::Texts(TBoxKind kind) const {
    std::vector<QString> texts;
    for (const TBox& box : saved_->dialogs->boxes)
        if (box.kind == kind) texts.push_back(box.text);
    return texts;
}

}  // namespace testing_support
