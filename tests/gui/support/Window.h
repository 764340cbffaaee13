#pragma once
// The main window as a test drives it: shown on the offscreen platform, with
// helpers that act through real mouse and key events.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "UFmZerbicLinux.h"

namespace testing_support {

class TWindow {
public:
    TWindow();
    ~TWindow();
    TfmZerbicLinux& operator*() const { return *form_; }
    TfmZerbicLinux* operator->() const { return form_.get(); }

    // A named component of the window; fails the test when it is missing.
    template <class T>
    T* Find(const char* name) const {
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        if (!found) ADD_FAILURE() << "no component " << name;
        return found;
    }

private:
    std::unique_ptr<TfmZerbicLinux> form_;
};

// Left click in the middle of the widget.
void Click(QWidget* widget);
// Types the text key by key into the widget, which has the focus.
void Type(QWidget* widget, const QString& text);
void Press(QWidget* widget, Qt::Key key);
// Chooses an item of a combo box with the arrow keys, as a user does.
void Choose(QComboBox* combo, int index);
// Shows the tab page with the given index by clicking its tab.
void ShowTab(QTabWidget* tabs, int index);

}  // namespace testing_support
