// Program entry: starts the modules, runs the main window until it closes, and
// shuts the modules down again in reverse order.
#include <QString>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Hooks.h"
#include "UFmZerbicLinux.h"

namespace {

// Modules started so far, shut down in reverse order whatever happens.
class TModules {
public:
    TModules() = default;
    TModules(const TModules&) = delete;
    TModules& operator=(const TModules&) = delete;
    ~TModules() {
        while (!stops_.empty()) {
            auto stop = std::move(stops_.back());
            stops_.pop_back();
            try {
                stop();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Quillon: shut-down failed: %s\n", e.what());
            }
        }
    }
    void Start(const std::function<void()>& start, std::function<void()> stop) {
        start();
        stops_.push_back(std::move(stop));
    }

private:
    std::vector<std::function<void()>> stops_;
};

constexpr int kUnhandledExceptionStatus = 217;

}  // namespace

int main(int argc, char* argv[]) {
    try {
        TModules modules;
        modules.Start(
            [] {
                bignum::SetMessageHook([](const std::string& text) { platform::ShowMessage(QString::fromStdString(text)); });
                bignum::SetProcessMessagesHook(&platform::TApplication::ProcessMessages);
            },
            [] {
                bignum::SetMessageHook(nullptr);
                bignum::SetProcessMessagesHook(nullptr);
            });
        modules.Start(&bignum::BigIntegersInit, &bignum::BigIntegersDone);
        modules.Start(&bignum::BigFloatsInit, &bignum::BigFloatsDone);

        platform::TApplication Application(argc, argv);
        Application.Initialize();
        Application.CreateForm(fmZerbicLinux);
        Application.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quillon: unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Quillon: unhandled exception\n");
    }
    return kUnhandledExceptionStatus;
}
