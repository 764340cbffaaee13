// The main block: module start-up and shut-down order, the exit status, and a
// whole run of the window until it is closed.
#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "BigFloats.h"
#include "Forms.h"
#include "Hooks.h"
#include "Program.h"
#include "Recorders.h"
#include "UFmZerbicLinux.h"

using namespace testing_support;

namespace {

TEST(MainBlock, ShutsDownInReverseOrderAndEndsWithZero) {
    std::vector<std::string> log;
    const int status = RunMainBlock([&](TModules& m) {
        m.Start([&] { log.push_back("start A"); }, [&] { log.push_back("stop A"); });
        m.Start([&] { log.push_back("start B"); }, [&] { log.push_back("stop B"); });
        log.push_back("run");
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "run", "stop B", "stop A"}));
}

TEST(MainBlock, EscapingExceptionIsReportedWithStatus217AndStartedModulesStop) {
    std::vector<std::string> log;
    ::testing::internal::CaptureStderr();
    const int status = RunMainBlock([&](TModules& m) {
        m.Start([&] { log.push_back("start A"); }, [&] { log.push_back("stop A"); });
        m.Start([&] { throw std::runtime_error("start-up failed"); }, [&] { log.push_back("stop B"); });
        log.push_back("not reached");
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 217);
    EXPECT_NE(err.find("start-up failed"), std::string::npos) << err;
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "stop A"}));
}

TEST(MainBlock, ModulesStartWithTheHooksOnThePlatform) {
    TRecorders rec;
    bool processed = false;
    const int status = RunMainBlock([&](TModules& m) {
        StartModules(m);
        ASSERT_NE(bignum::zPi, nullptr);  // the big floats filled their cache
        bignum::ShowMessage("Range check error");
        // The event-processing hook reaches the application object.
        QTimer::singleShot(0, [&] { processed = true; });
        bignum::ProcessMessages();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(processed);
    EXPECT_EQ(bignum::zPi, nullptr);  // freed at shut-down
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QStringLiteral("Range check error")});
    // After shut-down the library's messages no longer reach the window.
    ::testing::internal::CaptureStderr();
    bignum::ShowMessage("after");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rec.Messages().size(), 1u);
}

TEST(MainBlock, ClosingTheWindowEndsTheRunWithStatusZero) {
    int argc = 1;
    char name[] = "Quillon";
    char* argv[] = {name, nullptr};
    bool shown = false;
    bool aboutShown = false;
    const int status = RunMainBlock([&](TModules&) {
        platform::TApplication Application(argc, argv);
        Application.Initialize();
        Application.CreateForm(fmZerbicLinux);
        QTimer::singleShot(0, [&] {
            ASSERT_NE(fmZerbicLinux, nullptr);
            shown = fmZerbicLinux->isVisible();
            fmZerbicLinux->loAbout->setVisible(true);
            aboutShown = fmZerbicLinux->loAbout->isVisible();
            fmZerbicLinux->close();
        });
        Application.Run();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(fmZerbicLinux, nullptr);  // the application destroyed its window
}

}  // namespace
