#pragma once
// Desktop services the window uses: the clipboard, the default application for
// a file, and running a program. Each one can be replaced (tests install
// recorders); the setters return the service that was in place.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IClipboardService {
public:
    virtual ~IClipboardService() = default;
    // The clipboard's text; std::nullopt when it holds no text at all (empty,
    // or an image), which is not the same as an empty text.
    virtual std::optional<QString> GetClipboard() = 0;
    // Puts plain text on the clipboard.
    virtual void SetClipboard(const QString& text) = 0;
};

// The clipboard service, or nullptr when the platform offers none.
std::shared_ptr<IClipboardService> ClipboardService();
// nullptr installs "no clipboard service".
std::shared_ptr<IClipboardService> SetClipboardService(std::shared_ptr<IClipboardService> service);
std::shared_ptr<IClipboardService> DefaultClipboardService();

class IFileOpener {
public:
    virtual ~IFileOpener() = default;
    // Opens the file with the desktop's default application, without waiting.
    virtual void OpenFile(const QString& path) = 0;
};

void OpenFile(const QString& path);
// nullptr restores the desktop's opener.
std::shared_ptr<IFileOpener> SetFileOpener(std::shared_ptr<IFileOpener> opener);

class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    // Runs argv[0], found on PATH, with the arguments argv[1..] handed over
    // unchanged (no shell reads them), and waits until it ends. Returns its exit
    // status, or -1 when it could not be started.
    virtual int Execute(const std::vector<std::string>& argv) = 0;
};

int Execute(const std::vector<std::string>& argv);
// nullptr restores the real runner.
std::shared_ptr<IProcessRunner> SetProcessRunner(std::shared_ptr<IProcessRunner> runner);

}  // namespace platform
