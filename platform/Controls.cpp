#include "Controls.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTab>
#include <QStylePainter>

TTabControl::TTabControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new TTabBar(this));
    setDocumentMode(true);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

TTabBar::TTabBar(QTabWidget* owner) : QTabBar(owner), owner_(owner) { setDrawBase(false); }

QSize TTabBar::tabSizeHint(int index) const {
    const QWidget* page = owner_->widget(index);
    if (page) {
        const int w = page->property("TabWidth").toInt();
        const int h = page->property("TabHeight").toInt();
        if (w > 0 && h > 0) return {w, h};
    }
    return QTabBar::tabSizeHint(index);
}

void TTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QWidget* page = owner_->widget(i);
        const int size = page ? page->property("TabFontSize").toInt() : 0;
        painter.save();
        if (size > 0) painter.setFont(platform::FontOfSize(size));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(tabRect(i), Qt::AlignCenter, tabText(i));
        painter.restore();
    }
}

namespace platform {

QPixmap BlankPicture(int logical, qreal dpr) {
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
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont FontOfSize(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

}  // namespace platform
