// The main block: module start-up and shut-down order, the exit status, and a
// whole run of the window until it is closed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

#include "BigFloats.h"
#include "Dialogs.h"
#include "Events.h"
#include "Forms.h"
#include "Hooks.h"
#include "Program.h"
#include "Recorders.h"
#include "UFmZerbicLinux.h"
#include "Window.h"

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

// The program started from its own entry in a child process, under the number
// format that the environment names: the lines its probe reports once the
// window shows.
QStringList RunProgramUnder(const QString& lang) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QStringLiteral("LC_"))) env.remove(name);
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLON_PROGRAM_PROBE), {});
    const bool finished = program.waitForFinished(120000);
    EXPECT_TRUE(finished) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct TLocaleCase {
    const char* name;
    const char* lang;
    char separator;  // the arithmetic library's decimal separator in that locale
    friend void PrintTo(const TLocaleCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramStartUp : public ::testing::TestWithParam<TLocaleCase> {};

// The library's texts use the system's decimal separator; the keypad reads
// them and still writes its results with a point, the same in every locale.
TEST_P(ProgramStartUp, TakesTheDecimalSeparatorFromTheSystemLocale) {
    const QStringList lines = RunProgramUnder(QString::fromLatin1(GetParam().lang));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("separator %1").arg(QLatin1Char(GetParam().separator)),
                                  QStringLiteral("keypad 10 0.1 2 0.0001"), QStringLiteral("keypad 16 A.8 10 10.5"),
                                  QStringLiteral("keypad 16 FF.8 8 377.4"),
                                  QStringLiteral("keypad 10 0.1234 2 0.000 1111 1100 1011 1001")}));
}

// A separator that is neither a point nor a comma (Arabic writes U+066B) is
// not one the library's single-character setting carries: the point stays.
INSTANTIATE_TEST_SUITE_P(Locales, ProgramStartUp,
                         ::testing::Values(TLocaleCase{"C", "C", '.'}, TLocaleCase{"Russian", "ru_RU.UTF-8", ','},
                                           TLocaleCase{"Arabic", "ar_EG.UTF-8", '.'}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a real box showed: its title, text and button captions.
struct TShownBox {
    QString title;
    QString text;
    QStringList buttons;
};

// Runs `show`, which opens one of the desktop's modal boxes, reads the box
// while it is open and closes it with its escape button (or its only one).
TShownBox ShowAndRead(const std::function<void()>& show) {
    const auto saved = platform::SetDialogService(nullptr);  // the real boxes
    TShownBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return ADD_FAILURE() << "no box open";
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        // A box with one button has no escape button of its own.
        QAbstractButton* close = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        if (close) close->click();
    });
    show();
    platform::SetDialogService(saved);
    return seen;
}

struct TBoxCase {
    const char* name;
    std::function<void()> show;
    friend void PrintTo(const TBoxCase& c, std::ostream* os) { *os << c.name; }
};

class InterfaceBoxes : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(InterfaceBoxes, AreTitledLikeTheWindow) {
    StartInterface();
    const TShownBox box = ShowAndRead(GetParam().show);
    EXPECT_EQ(box.title, QStringLiteral("Квиллон"));
    EXPECT_FALSE(box.text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InterfaceBoxes,
    ::testing::Values(TBoxCase{"Message", [] { platform::ShowMessage(QStringLiteral("Введите число!")); }},
                      TBoxCase{"Confirmation",
                               [] {
                                   platform::MessageDialog(QStringLiteral("Вопрос?"),
                                                           platform::TMsgDlgType::mtConfirmation,
                                                           {platform::TMsgDlgBtn::mbYes, platform::TMsgDlgBtn::mbNo},
                                                           platform::TMsgDlgBtn::mbNo, 0, nullptr);
                               }},
                      TBoxCase{"ExceptionDisplay",
                               [] { platform::Dispatch([] { throw std::runtime_error("Ошибка"); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A caption as the user reads it: without the mnemonic marker and the
// shortcut ("&Copy\tCtrl+C" -> "Copy").
QString Caption(QString text) {
    text = text.section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}

// Qt's own texts follow the start-up step, not the user's locale.
class InterfaceLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        StartInterface();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(InterfaceLanguage, CopyConfirmationButtonsAreRussian) {
    TRecorders rec;
    TWindow w;
    Type(w->edDigit1, QStringLiteral("4660"));
    Click(w->sbDecBytes);
    const TShownBox box = ShowAndRead([&] { Click(w->laResult1_1); });
    QStringList buttons;
    for (const QString& b : box.buttons) buttons << Caption(b);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    // The program's own text stays as it is.
    EXPECT_EQ(box.text, QStringLiteral("Скопировать результат в буфер обмена?"));
    EXPECT_TRUE(rec.clipboard.writes.empty());  // closed with No
}

TEST_F(InterfaceLanguage, EntryFieldContextMenusAreRussian) {
    TWindow w;
    for (QLineEdit* edit : {w->edDigit1, w->edBytes, w->edDigit2}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setText(QStringLiteral("12"));
        const QPoint at = edit->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList captions;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) captions << Caption(a->text());
        menu->close();
        EXPECT_EQ(captions, (QStringList{"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                         "Вставить", "Удалить", "Выделить всё"}));
    }
}

TEST_F(InterfaceLanguage, AMissingTranslationKeepsTheLoadedOne) {
    EXPECT_FALSE(platform::TApplication::LoadToolkitTranslation(QStringLiteral("zz")));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(Caption(menu->actions().constFirst()->text()), QStringLiteral("Отменить действие"));
}

}  // namespace
