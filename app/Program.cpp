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

void StartModules(TModules& modules) {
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
