/*
 * Each service lives in a function-local static made on first use, and the public setters swap it
 * with std::exchange, returning the previous one. The free functions OpenFile and StartDetached
 * copy the current pointer before calling through it, so the service stays alive for the whole
 * call even if it is replaced meanwhile.
 */
#include "Services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

class TQtClipboard final : public IClipboardService {
public:
    std::optional<QString> GetClipboard() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // No mime data, or data in a non-text format, gives nullopt; a text format that is empty
        // gives an empty string.
        if (!data || !data->hasText()) return std::nullopt;
        return data->text();
    }
    void SetClipboard(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

class TDesktopOpener final : public IFileOpener {
public:
    void OpenFile(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

class TDetachedRunner final : public IProcessRunner {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
};

std::shared_ptr<IClipboardService>& Clipboard() {
    static std::shared_ptr<IClipboardService> service = DefaultClipboardService();
    return service;
}

std::shared_ptr<IFileOpener>& Opener() {
    static std::shared_ptr<IFileOpener> opener = std::make_shared<TDesktopOpener>();
    return opener;
}

std::shared_ptr<IProcessRunner>& Runner() {
    static std::shared_ptr<IProcessRunner> runner = std::make_shared<TDetachedRunner>();
    return runner;
}

}  // namespace

std::shared_ptr<IClipboardService> ClipboardService() { return Clipboard(); }

// A null service is stored as it is, unlike the opener and runner setters, which fall back to
// their defaults.
std::shared_ptr<IClipboardService> SetClipboardService(std::shared_ptr<IClipboardService> service) {
    return std::exchange(Clipboard(), std::move(service));
}

std::shared_ptr<IClipboardService> DefaultClipboardService() { return std::make_shared<TQtClipboard>(); }

void OpenFile(const QString& path) {
    const auto opener = Opener();
    opener->OpenFile(path);
}

std::shared_ptr<IFileOpener> SetFileOpener(std::shared_ptr<IFileOpener> opener) {
    // A null opener is replaced by the desktop one, so OpenFile always has an object to call.
    if (!opener) opener = std::make_shared<TDesktopOpener>();
    return std::exchange(Opener(), std::move(opener));
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    const auto runner = Runner();
    return runner->StartDetached(program, arguments);
}

std::shared_ptr<IProcessRunner> SetProcessRunner(std::shared_ptr<IProcessRunner> runner) {
    if (!runner) runner = std::make_shared<TDetachedRunner>();
    return std::exchange(Runner(), std::move(runner));
}

}  // namespace platform
