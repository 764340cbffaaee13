// The help menu (the manual and the about panel) and the about panel's links.
#include <QStyle>

#include "Dialogs.h"
#include "Services.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "fOpen.h"

namespace {

// Where the two links of the about panel lead.
const QString kMailServicePage = QStringLiteral("https://mail.example.org/");
const QString kSitePage = QStringLiteral("https://quillon.example.org/");

constexpr QRgb kLinkPressed = 0xFFFF0000;   // red while a button is down
constexpr QRgb kLinkVisited = 0xFF9400D3;   // dark violet afterwards

void SetFontColor(QWidget* widget, QRgb argb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(argb));
    widget->setPalette(palette);
}

}  // namespace

void TfmZerbicLinux::SetupAbout() {
    sbAboutClose->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
}

void TfmZerbicLinux::N2Click(QObject*) {
    // The directory comes without a trailing separator, except the root "/",
    // whose manual is therefore looked up as "//Manual.pdf".
    const QString path = platform::GetCurrentDir() + u'/' + QStringLiteral("Manual.pdf");
    if (platform::FileExists(path))
        platform::OpenFile(path);
    else
        platform::ShowMessage(QStringLiteral("Файл не найден: ") + path);
}

void TfmZerbicLinux::N3Click(QObject*) { loAbout->setVisible(true); }
void TfmZerbicLinux::sbAboutCloseClick(QObject*) { loAbout->setVisible(false); }

void TfmZerbicLinux::laMailClick(QObject*) { TMisc::Open(kMailServicePage); }
void TfmZerbicLinux::laSiteClick(QObject*) { TMisc::Open(kSitePage); }

void TfmZerbicLinux::laMailMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
    SetFontColor(laMail, kLinkPressed);
}
void TfmZerbicLinux::laMailMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
    SetFontColor(laMail, kLinkVisited);
}
void TfmZerbicLinux::laSiteMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
    SetFontColor(laSite, kLinkPressed);
}
void TfmZerbicLinux::laSiteMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
    SetFontColor(laSite, kLinkVisited);
}
