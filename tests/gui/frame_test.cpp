// The window's frame: title, fixed client area, position, tabs, menu and the
// hidden about layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>

#include "Controls.h"
#include "Recorders.h"
#include "Window.h"

using namespace testing_support;

// The client area is fixed at 790 by 361, and a minimum equal to the maximum pins the size. The
// total height is those 361 plus the menu bar's own height.
TEST(Frame, TitleClientAreaAndFixedSize) {
    TWindow w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Квиллон"));
    EXPECT_EQ(w->centralWidget()->size(), QSize(790, 361));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->size(), w->minimumSize());
    // The menu bar lies outside the client area.
    EXPECT_EQ(w->height(), 361 + w->menuBar()->height());

    // The user cannot make it larger or smaller.
    const QSize before = w->size();
    // A request 100 by 50 larger is processed through the event loop and must leave the size
    // unchanged.
    w->resize(before + QSize(100, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), before);
}

// Both centres are compared within one pixel, which allows for rounding when an odd remainder is
// split between two sides.
TEST(Frame, CentredOnTheDesktop) {
    TWindow w;
    const QRect desktop = w->screen()->availableGeometry();
    const QPoint centre = w->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(centre.y() - desktop.center().y()), 1);
}

// The tab control fills the client area from 0,0. Each page is checked for its object name,
// caption, tab header size, lack of an icon and its TabFontSize property, where 0 means the
// style's own font.
TEST(Frame, TabsWithTheirCaptionsAndSizes) {
    TWindow w;
    auto* tabs = w.Find<QTabWidget>("TabControl1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 790, 361));
    ASSERT_EQ(tabs->count(), 3);
    const struct {
        const char* page;
        QString caption;
        QSize tab;
        int fontSize;  // 0: the style's font
    } expected[] = {
        {"TabItem1", QStringLiteral("Dec <---> Bytes"), {121, 49}, 14},
        {"TabItem2", QStringLiteral("Dec <---> Bin"), {108, 49}, 14},
        {"TabItem3", QStringLiteral("\u00B7\u00B7\u00B7 < --- > \u00B7\u00B7\u00B7"), {80, 49}, 0},
    };
    for (int i = 0; i < 3; ++i) {
        // Prefixes any failure in this pass with the page name.
        SCOPED_TRACE(expected[i].page);
        EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(expected[i].page));
        EXPECT_EQ(tabs->tabText(i), expected[i].caption);
        EXPECT_EQ(tabs->tabBar()->tabRect(i).size(), expected[i].tab);
        EXPECT_TRUE(tabs->tabIcon(i).isNull());
        EXPECT_EQ(tabs->widget(i)->property("TabFontSize").toInt(), expected[i].fontSize);
    }
    // The first page starts as current. Its area is 790 by 312: the client height of 361 less the
    // 49-pixel tab row.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->currentWidget()->size(), QSize(790, 312));
    // All three panels must exist; only Panel1's size is checked, and it matches the page area.
    for (const char* panel : {"Panel1", "Panel2", "Panel3"}) EXPECT_NE(w.Find<QFrame>(panel), nullptr) << panel;
    EXPECT_EQ(w.Find<QFrame>("Panel1")->size(), QSize(790, 312));
}

// The menu bar holds the help menu alone. Its two items are checked by object name and caption in
// order, and none of them has a shortcut.
TEST(Frame, HelpMenuWithItsTwoItems) {
    TWindow w;
    auto* bar = w.Find<QMenuBar>("MainMenu1");
    auto* help = w.Find<QMenu>("N1");
    ASSERT_TRUE(bar && help);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0], help->menuAction());
    EXPECT_EQ(help->title(), QStringLiteral("Справка"));
    ASSERT_EQ(help->actions().size(), 2);
    EXPECT_EQ(help->actions()[0]->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(help->actions()[0]->text(), QStringLiteral("Содержание"));
    EXPECT_EQ(help->actions()[1]->objectName(), QStringLiteral("N3"));
    EXPECT_EQ(help->actions()[1]->text(), QStringLiteral("О программе"));
    for (QAction* item : help->actions()) EXPECT_TRUE(item->shortcut().isEmpty());
}

// The popup carries exactly one item, the paste of a binary code from the clipboard.
TEST(Frame, PopupMenuHoldsThePasteItem) {
    TWindow w;
    auto* popup = w.Find<QMenu>("PopupMenu1");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions()[0]->objectName(), QStringLiteral("MenuItem1"));
    EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("Вставить двоичный код из буфера"));
}

// A line edit has the custom context-menu policy exactly when it is edBin. Requiring at least four
// edits keeps an empty search from passing trivially.
TEST(Frame, OnlyTheBitFieldHasThePopupMenu) {
    TWindow w;
    const auto edits = w->findChildren<QLineEdit*>();
    ASSERT_GE(edits.size(), 4);
    for (QLineEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        const bool custom = edit->contextMenuPolicy() == Qt::CustomContextMenu;
        EXPECT_EQ(custom, edit->objectName() == QStringLiteral("edBin"));
    }
}

// The about layout exists from the start but is hidden. It is 317 by 202, centred within a pixel
// on the client area, and its panel fills it from 0,0.
TEST(Frame, AboutLayoutHiddenAndCentred) {
    TWindow w;
    auto* about = w.Find<QWidget>("loAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(317, 202));
    EXPECT_LE(std::abs(about->geometry().center().x() - w->centralWidget()->rect().center().x()), 1);
    EXPECT_LE(std::abs(about->geometry().center().y() - w->centralWidget()->rect().center().y()), 1);
    EXPECT_EQ(w.Find<QWidget>("paAbout")->geometry(), QRect(0, 0, 317, 202));
}

// The arrow of the conversion buttons is painted for the ratio it is shown
// at: a HiDPI screen gets twice the pixels, with the triangle still solid.
TEST(Frame, ArrowPictureDrawnAtTheDevicePixelRatio) {
    // Drawn at ratios 1 and 2. The pixmap is 21 by 21 logical pixels, so 42 by 42 real pixels at
    // ratio 2, and it carries its ratio so it is shown at logical size.
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap arrow = platform::ArrowPicture(dpr);
        EXPECT_EQ(arrow.size(), QSize(21, 21) * dpr);
        EXPECT_EQ(arrow.devicePixelRatio(), dpr);
        const QImage img = arrow.toImage();
        // Pixels with alpha of at least 200 count as triangle ink, so faint antialiased edges are
        // left out.
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += img.pixelColor(x, y).alpha() >= 200 ? 1 : 0;
        // The triangle covers about 90 logical pixels; scaled up, its area grows with dpr^2.
        EXPECT_GT(ink, 70 * dpr * dpr);
        // The bounds of 70 and 110 at ratio 1 become 280 and 440 at ratio 2, bracketing the
        // roughly 90 logical pixels at either scale.
        EXPECT_LT(ink, 110 * dpr * dpr);
        // The top-left corner must stay fully transparent, so the picture is a shape and not a
        // filled square.
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    }
}
