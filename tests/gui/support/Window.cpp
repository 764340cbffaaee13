/*
 * TWindow owns a new main window, shows it and checks that the platform exposed it. The helpers
 * act on widgets through real QTest mouse and key events.
 */
#include "Window.h"

#include <gtest/gtest.h>

#include <QTabBar>

namespace testing_support {

TWindow::TWindow() : form_(std::make_unique<TfmZerbicLinux>()) {
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
}

TWindow::~TWindow() = default;

void Click(QWidget* widget) {
    // A fatal assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void Type(QWidget* widget, const QString& text) {
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    for (const QChar c : text) QTest::keyClick(widget, c.toLatin1());
}

void Press(QWidget* widget, Qt::Key key) {
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, key);
}

void Choose(QComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    // One arrow key moves one item, so keys are sent until the current index reaches the target.
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

void ShowTab(QTabWidget* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

}  // namespace testing_support
