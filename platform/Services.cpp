#include "Services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

class TQtClipboard final : public IClipboardService {
public:
    std::optional<QString> GetClipboard() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasText()) return std::nullopt;
        return data->text();
    }
    void SetClipboard(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

class TDesktopOpener final : public IFileOpener {
public:
    void OpenFile(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

class TSpawnRunner final : public IProcessRunner {
public:
    int Execute(const std::vector<std::string>& argv) override {
        if (argv.empty()) return -1;
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    static std::shared_ptr<IProcessRunner> runner = std::make_shared<TSpawnRunner>();
    return runner;
}

}  // namespace

std::shared_ptr<IClipboardService> ClipboardService() { return Clipboard(); }

std::shared_ptr<IClipboardService> SetClipboardService(std::shared_ptr<IClipboardService> service) {
    return std::exchange(Clipboard(), std::move(service));
}

std::shared_ptr<IClipboardService> DefaultClipboardService() { return std::make_shared<TQtClipboard>(); }

void OpenFile(const QString& path) {
    const auto opener = Opener();
    opener->OpenFile(path);
}

std::shared_ptr<IFileOpener> SetFileOpener(std::shared_ptr<IFileOpener> opener) {
    if (!opener) opener = std::make_shared<TDesktopOpener>();
    return std::exchange(Opener(), std::move(opener));
}

int Execute(const std::vector<std::string>& argv) {
    const auto runner = Runner();
    return runner->Execute(argv);
}

std::shared_ptr<IProcessRunner> SetProcessRunner(std::shared_ptr<IProcessRunner> runner) {
    if (!runner) runner = std::make_shared<TSpawnRunner>();
    return std::exchange(Runner(), std::move(runner));
}

}  // namespace platform
