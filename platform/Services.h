#pragma once
// Desktop services the window uses: the clipboard, the default application for
// a file, and starting a program. Each one can be replaced (tests install
// recorders); the setters return the service that was in place.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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
    // Starts `program`, found on PATH, with each of `arguments` handed over as
    // one argument, unchanged (no shell reads them; the text reaches the
    // program in the system's 8-bit encoding), and returns at once: the program
    // runs on by itself and nobody waits for it or looks at its result. False
    // when it could not be started at all (not found, not executable).
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

bool StartDetached(const QString& program, const QStringList& arguments);
// nullptr restores the real runner.
std::shared_ptr<IProcessRunner> SetProcessRunner(std::shared_ptr<IProcessRunner> runner);

}  // namespace platform
