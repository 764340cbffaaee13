#include "Program.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Hooks.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"

TModules::~TModules() {
    while (!stops_.empty()) {
        const auto stop = std::move(stops_.back());
        stops_.pop_back();
        try {
            stop();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Quillon: shut-down step failed: %s\n", e.what());
        }
    }
}

void TModules::Start(const std::function<void()>& start, std::function<void()> stop) {
    start();
    stops_.push_back(std::move(stop));
}

namespace {

// The library's decimal separator for the user's one: a comma or a point. The
// library holds one plain character, and the keypad reads its texts with either
// of these two, so any other separator (such as the Arabic one) leaves the point.
char LibraryDecimalSeparator(const QString& system) { return system == QLatin1String(",") ? ',' : '.'; }

}  // namespace

void StartModules(TModules& modules) {
    // The process-wide number format comes first, from the user's locale, as
    // the library's texts are written and read with it from its start-up on.
    const bignum::TFormatSettings saved = bignum::FormatSettings();
    modules.Start(
        [] {
            bignum::FormatSettings().DecimalSeparator =
                LibraryDecimalSeparator(platform::SystemDecimalSeparator());
        },
        [saved] { bignum::FormatSettings() = saved; });
    modules.Start(
        [] {
            bignum::SetMessageHook(
                [](const std::string& text) { platform::ShowMessage(QString::fromStdString(text)); });
            bignum::SetProcessMessagesHook(&platform::TApplication::ProcessMessages);
        },
        [] {
            bignum::SetMessageHook(nullptr);
            bignum::SetProcessMessagesHook(nullptr);
        });
    modules.Start(&bignum::BigIntegersInit, &bignum::BigIntegersDone);
    modules.Start(&bignum::BigFloatsInit, &bignum::BigFloatsDone);
}

void StartInterface() {
    platform::TApplication::SetTitle(QStringLiteral("Квиллон"));
    // The window speaks Russian; so must Qt's own buttons and menus, whatever
    // the user's locale. Without the translation they stay in English.
    const QString language = QStringLiteral("ru");
    if (!platform::TApplication::LoadToolkitTranslation(language))
        std::fprintf(stderr, "Quillon: Qt's Russian translation %s is missing; Qt's own texts stay in English\n",
                     qUtf8Printable(platform::TApplication::ToolkitTranslationFile(language)));
}

int RunMainBlock(const std::function<void(TModules&)>& block) {
    try {
        TModules modules;
        block(modules);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quillon: unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Quillon: unhandled exception\n");
    }
    return kUnhandledExceptionStatus;
}

int RunProgram(int argc, char* argv[]) {
    return RunMainBlock([&](TModules& modules) {
        StartModules(modules);
        platform::TApplication Application(argc, argv);
        Application.Initialize();
        StartInterface();
        Application.CreateForm(fmZerbicLinux);
        Application.Run();
    });
}
