#pragma once
// Recorders that take the place of the desktop services in window tests:
// message boxes, the clipboard, the file opener and the process runner. A
// TRecorders object installs all four and puts the previous services back when
// it goes out of scope.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Printers.h"
#include "Services.h"

namespace testing_support {

enum class TBoxKind { Message, Exception, Dialog };

struct TBox {
    TBoxKind kind;
    QString text;
    platform::TMsgDlgType type = platform::TMsgDlgType::mtCustom;  // Dialog only
    platform::TMsgDlgButtons buttons;                              // Dialog only
    platform::TMsgDlgBtn defaultButton = platform::TMsgDlgBtn::mbOK;  // Dialog only
};

class TDialogRecorder final : public platform::IDialogService {
public:
    void ShowMessage(const QString& text) override;
    void ShowException(const QString& text) override;
    // Answers with the next queued answer, or with the default button's result.
    platform::TModalResult MessageDialog(const QString& text, platform::TMsgDlgType type,
                                         const platform::TMsgDlgButtons& buttons,
                                         platform::TMsgDlgBtn defaultButton) override;
    std::vector<TBox> boxes;
    std::deque<platform::TModalResult> answers;
    // Runs while a dialog box is "open", before its answer is returned.
    std::function<void()> whileOpen;
};

class TClipboardRecorder final : public platform::IClipboardService {
public:
    std::optional<QString> GetClipboard() override { return content; }
    void SetClipboard(const QString& text) override {
        content = text;
        writes.push_back(text);
    }
    std::optional<QString> content;  // std::nullopt: no text on the clipboard
    std::vector<QString> writes;
};

class TOpenerRecorder final : public platform::IFileOpener {
public:
    void OpenFile(const QString& path) override { opened.push_back(path); }
    std::vector<QString> opened;
};

class TProcessRecorder final : public platform::IProcessRunner {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        runs.push_back(QStringList{program} + arguments);
        return starts;
    }
    std::vector<QStringList> runs;  // each: the program, then its arguments
    bool starts = true;             // false: as if the program could not start
};

class TRecorders {
public:
    TRecorders();
    ~TRecorders();
    TRecorders(const TRecorders&) = delete;
    TRecorders& operator=(const TRecorders&) = delete;

    TDialogRecorder& dialogs;
    TClipboardRecorder& clipboard;
    TOpenerRecorder& opener;
    TProcessRecorder& process;

    // The texts of the boxes of one kind, in the order shown.
    std::vector<QString> Texts(TBoxKind kind) const;
    std::vector<QString> Messages() const { return Texts(TBoxKind::Message); }
    std::vector<QString> Exceptions() const { return Texts(TBoxKind::Exception); }

private:
    struct TSaved;
    explicit TRecorders(std::unique_ptr<TSaved> saved);
    std::unique_ptr<TSaved> saved_;
};

}  // namespace testing_support
