/*
 * Tab widget whose tab bar sizes and draws each tab from dynamic properties on its page, plus
 * helpers for HiDPI pictures and sized fonts. TTabBar keeps its owning QTabWidget in owner_ so it
 * can reach each tab's page. tabSizeHint and paintEvent both take the caption font from
 * CaptionFont, so text is measured and drawn in the same font.
 */
#include "Controls.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTab>
#include <QStylePainter>

TTabControl::TTabControl(QWidget* parent) : QTabWidget(parent) {
    // Installed in the constructor, before any tab exists, as QTabWidget requires of a replacement
    // bar.
    setTabBar(new TTabBar(this));
    setDocumentMode(true);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

TTabBar::TTabBar(QTabWidget* owner) : QTabBar(owner), owner_(owner) { setDrawBase(false); }

QFont TTabBar::CaptionFont(int index) const {
    const QWidget* page = owner_->widget(index);
    // A missing page or property reads as 0, which keeps the bar's own font.
    const int size = page ? page->property("TabFontSize").toInt() : 0;
    return size > 0 ? platform::FontOfSize(size) : font();
}

QSize TTabBar::tabSizeHint(int index) const {
    const QWidget* page = owner_->widget(index);
    if (page) {
        const int w = page->property("TabWidth").toInt();
        const int h = page->property("TabHeight").toInt();
        if (w > 0 && h > 0) {
            // The caption keeps a margin of half an average character on
            // either side, as at the form's own sizes.
            const QFontMetrics metrics(CaptionFont(index));
            // For example, a 60-pixel caption with an 8-pixel average character needs 68, so a
            // TabWidth of 50 becomes 68 and one of 80 stays 80.
            const int needed = metrics.horizontalAdvance(tabText(index)) + metrics.averageCharWidth();
            return {std::max(w, needed), h};
        }
    }
    return QTabBar::tabSizeHint(index);
}

// The style draws only the tab shape; the caption is drawn here so it can use each page's font,
// and save and restore keep one tab's font and pen from reaching the next.
void TTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.save();
        painter.setFont(CaptionFont(i));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(tabRect(i), Qt::AlignCenter, tabText(i));
        painter.restore();
    }
}

namespace platform {

QPixmap BlankPicture(int logical, qreal dpr) {
    // The size is in device pixels: 21 logical pixels at a ratio of 1.5 give 31.5, which rounds to
    // 32.
    QPixmap pixmap(QSize(logical, logical) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap ArrowPicture(qreal dpr) {
    QPixmap pixmap = BlankPicture(21, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(5, 3);
    triangle.lineTo(17, 10.5);
    triangle.lineTo(5, 18);
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::black);
    return pixmap;
}

void ShowArrowPicture(QLabel* image) {
    image->setPixmap(ArrowPicture(image->devicePixelRatioF()));
    // Clicks pass through the image to the button beneath it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont FontOfSize(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

}  // namespace platform
