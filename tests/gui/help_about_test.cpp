// The help menu: the manual found or missing, the about panel, its link
// colours and the links handed to the desktop's opener.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Recorders.h"
#include "Window.h"
#include "fOpen.h"
#include "TestNames.h"

using namespace testing_support;

namespace {

// Runs a test in another working directory and comes back.
class TWorkingDir {
public:
    // Saves the current directory before switching. A failed switch is reported with EXPECT, so
    // the test still runs to its end.
    explicit TWorkingDir(const QString& dir) : old_(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(dir)); }
    // Restores the saved directory on scope exit, including when an ASSERT returns early, so later
    // tests start in the directory they expect.
    ~TWorkingDir() { QDir::setCurrent(old_); }

private:
    QString old_;
};

// Each test gets recorders, a window and an empty temporary directory that is removed when the
// fixture is destroyed. A TWorkingDir declared in the test body is destroyed first, so the process
// leaves the directory before it goes.
class HelpAbout : public ::testing::Test {
protected:
    TRecorders rec;
    TWindow w;
    QTemporaryDir dir;
};

// An empty file named Manual.pdf in the working directory is enough. The opener receives its
// canonical absolute path, and no box appears.
TEST_F(HelpAbout, ContentsOpensTheManualOfTheWorkingDirectory) {
    ASSERT_TRUE(dir.isValid());
    QFile manual(dir.filePath(QStringLiteral("Manual.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    TWorkingDir here(dir.path());
    w->N2->trigger();
    // canonicalFilePath resolves symbolic links in the temporary path, so the expected path
    // matches however that location is reached.
    const QString where = QFileInfo(dir.path()).canonicalFilePath();
    EXPECT_EQ(rec.opener.opened, std::vector<QString>{where + QStringLiteral("/Manual.pdf")});
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// A missing file and a directory with the manual's name both give the same not-found message with
// the full path, and nothing is opened.
TEST_F(HelpAbout, MissingManualIsReportedWithItsPath) {
    ASSERT_TRUE(dir.isValid());
    TWorkingDir here(dir.path());
    w->N2->trigger();
    // A directory of that name is no manual either.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Manual.pdf")));
    w->N2->trigger();
    const QString where = QFileInfo(dir.path()).canonicalFilePath();
    const QString message = QStringLiteral("Файл не найден: ") + where + QStringLiteral("/Manual.pdf");
    EXPECT_EQ(rec.Messages(), (std::vector<QString>{message, message}));
    EXPECT_TRUE(rec.opener.opened.empty());
}

// In the root the directory path is "/", and the expectation follows the pattern of directory,
// slash, file name, giving "//Manual.pdf". Which branch is checked depends on whether that file
// really exists there.
TEST_F(HelpAbout, InTheRootDirectoryThePathHasTwoSlashes) {
    TWorkingDir root(QStringLiteral("/"));
    w->N2->trigger();
    if (QFile::exists(QStringLiteral("/Manual.pdf")))
        EXPECT_EQ(rec.opener.opened, std::vector<QString>{QStringLiteral("//Manual.pdf")});
    else
        EXPECT_EQ(rec.Messages(), std::vector<QString>{QStringLiteral("Файл не найден: //Manual.pdf")});
}

// A second trigger keeps the panel shown rather than toggling it. After the close button hides it,
// a third trigger shows it again.
TEST_F(HelpAbout, AboutPanelShownTwiceAndClosed) {
    QWidget* about = w->loAbout;
    EXPECT_FALSE(about->isVisible());
    w->N3->trigger();
    EXPECT_TRUE(about->isVisible());
    w->N3->trigger();
    EXPECT_TRUE(about->isVisible());
    // Drawn over the tab control, and the tabs outside it stay usable.
    QWidget* top = w->ClientArea->childAt(about->geometry().center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == about || about->isAncestorOf(top));
    Type(w->edDigit1, QStringLiteral("1"));
    EXPECT_EQ(w->edDigit1->text(), QStringLiteral("1"));
    Click(w->sbAboutClose);
    EXPECT_FALSE(about->isVisible());
    w->N3->trigger();
    EXPECT_TRUE(about->isVisible());
}

// Each row sits at x 23 with width 274 and its own top and height, is horizontally centred and
// uses the given pixel font size. The author, mail and site texts are compared with themselves, so
// they are only checked to be non-empty.
TEST_F(HelpAbout, AboutPanelContents) {
    w->N3->trigger();
    const struct {
        QLabel* label;
        int y, height, fontSize;
        QString text;
    } rows[] = {
        {w->laQuillon, 29, 33, 18, QStringLiteral("Квиллон")},
        {w->laVersion, 68, 17, 14, QStringLiteral("Версия: 3.7.48")},
        {w->laAutor, 95, 17, 14, w->laAutor->text()},
        {w->laMail, 127, 17, 14, w->laMail->text()},
        {w->laSite, 154, 17, 14, w->laSite->text()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label->objectName().toStdString());
        EXPECT_EQ(row.label->geometry(), QRect(23, row.y, 274, row.height));
        EXPECT_EQ(row.label->text(), row.text);
        EXPECT_FALSE(row.text.isEmpty());
        EXPECT_EQ(row.label->font().pixelSize(), row.fontSize);
        EXPECT_TRUE(row.label->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(w->laMail->text().startsWith(QStringLiteral("e-mail: ")));
    EXPECT_EQ(w->sbAboutClose->geometry(), QRect(286, 8, 23, 23));
    EXPECT_EQ(w->paAbout->geometry(), QRect(0, 0, 317, 202));
}

// Runs the colour test once for each link label.
class LinkLabel : public HelpAbout, public ::testing::WithParamInterface<const char*> {};

// The colour follows the press state for any button: blue at rest, red while pressed, dark violet
// once released. Only the left-button release counts as a click and starts exactly one process
// run.
TEST_P(LinkLabel, BlueThenRedWhilePressedThenDarkViolet) {
    w->N3->trigger();
    auto* link = w.Find<QLabel>(GetParam());
    const auto colour = [&] { return link->palette().color(QPalette::WindowText).rgba(); };
    EXPECT_EQ(colour(), 0xFF0000FFu);
    QTest::mousePress(link, Qt::RightButton);  // any button
    EXPECT_EQ(colour(), 0xFFFF0000u);
    QTest::mouseRelease(link, Qt::RightButton);
    EXPECT_EQ(colour(), 0xFF9400D3u);
    // After the whole right-button cycle, no process has been started.
    EXPECT_TRUE(rec.process.runs.empty());  // no click with the right button
    QTest::mousePress(link, Qt::LeftButton);
    EXPECT_EQ(colour(), 0xFFFF0000u);
    QTest::mouseRelease(link, Qt::LeftButton);
    EXPECT_EQ(colour(), 0xFF9400D3u);
    ASSERT_EQ(rec.process.runs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkLabel, ::testing::Values("laMail", "laSite"),
                         test_names::Printed{});

// Each link starts xdg-open with exactly one argument, an https address, and the two links'
// addresses differ.
TEST_F(HelpAbout, LinksStartTheDesktopOpenerWithTheirAddress) {
    w->N3->trigger();
    Click(w->laMail);
    Click(w->laSite);
    ASSERT_EQ(rec.process.runs.size(), 2u);
    for (const QStringList& run : rec.process.runs) {
        ASSERT_EQ(run.size(), 2);
        EXPECT_EQ(run[0], QStringLiteral("xdg-open"));
        EXPECT_TRUE(run[1].startsWith(QStringLiteral("https://"))) << run[1].toStdString();
        EXPECT_TRUE(run[1].contains(QStringLiteral("example.org"))) << run[1].toStdString();
    }
    EXPECT_NE(rec.process.runs[0], rec.process.runs[1]);
    // The e-mail link opens a mail service's page, not the address it shows.
    EXPECT_EQ(w->laMail->text().indexOf(rec.process.runs[0][1]), -1);
}

// The address holds spaces, shell metacharacters and Cyrillic. It must arrive unchanged as a
// single argument, so nothing splits or interprets it.
TEST(TMiscOpen, HandsTheAddressOverAsOneArgument) {
    TRecorders rec;
    const QString address = QStringLiteral("https://example.org/a b;rm -rf ~/$(x)`y`&z=Квиллон");
    TMisc::Open(address);
    ASSERT_EQ(rec.process.runs.size(), 1u);
    EXPECT_EQ(rec.process.runs[0], (QStringList{QStringLiteral("xdg-open"), address}));
}

// With starts set to false the opener cannot start. The run is still recorded, no box appears, the
// failure goes to stderr naming xdg-open, and the about panel stays open.
TEST(TMiscOpen, AnOpenerThatCannotStartChangesNothingAndShowsNothing) {
    TRecorders rec;
    rec.process.starts = false;
    TWindow w;
    w->N3->trigger();
    ::testing::internal::CaptureStderr();
    Click(w->laSite);
    // Only the stderr output written during the click is captured and searched.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rec.process.runs.size(), 1u);
    EXPECT_TRUE(rec.dialogs.boxes.empty());  // neither an error nor a success
    EXPECT_NE(err.find("xdg-open"), std::string::npos) << err;
    EXPECT_TRUE(w->loAbout->isVisible());
}

}  // namespace
