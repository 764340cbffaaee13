/*
 * Builds the main window from its frame form, gives each tab page a zero-margin panel and adds the
 * paste popup menu. It then runs each tab's setup and binds events by name.
 */
#include "UFmZerbicLinux.h"

#include <QVBoxLayout>

#include <utility>

#include "UMyLibrary.h"

TfmZerbicLinux* fmZerbicLinux = nullptr;

namespace {

// A panel that fills its tab page.
QFrame* AddPanel(QWidget* page, const char* name) {
    // Zero margins and spacing let the panel fill the whole page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QFrame(page);
    panel->setObjectName(QString::fromLatin1(name));
    layout->addWidget(panel);
    return panel;
}

}  // namespace

// The panels must exist before the Setup calls build forms into them, and BindEvents runs last so
// every named component is there to bind.
TfmZerbicLinux::TfmZerbicLinux(QWidget* parent) : platform::TForm(parent) {
    Ui::TfmZerbicLinux::setupUi(this);
    Panel1 = AddPanel(TabItem1, "Panel1");
    Panel2 = AddPanel(TabItem2, "Panel2");
    Panel3 = AddPanel(TabItem3, "Panel3");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuItem1 = PopupMenu1->addAction(QStringLiteral("Вставить двоичный код из буфера"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    SetupTabBytes();
    SetupTabBits();
    SetupTabKeypad();
    SetupAbout();

    loAbout->raise();  // drawn over the tab control when shown
    FixBorder();
    platform::BindEvents(this);
}

QString TfmZerbicLinux::RemoveChar(QString S, QChar Ch) { return ::RemoveChar(std::move(S), Ch); }
