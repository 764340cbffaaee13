#include "WrapLabel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QtMath>
#include <QWheelEvent>
#include <cmath>

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setTextFormat(Qt::PlainText);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

TWrapLabel::~TWrapLabel() = default;

std::vector<TWrapLabel::TLine> TWrapLabel::Lines() const {
    Sync();
    std::vector<TLine> lines;
    const QPointF origin(TextArea().left(), BlockTop());
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextRect().translated(origin)});
    }
    return lines;
}

QRect TWrapLabel::TextArea() const {
    Sync();
    QRect area = contentsRect();
    if (!scrollBar_->isHidden()) area.setRight(scrollBar_->geometry().left() - 1);
    return area;
}

QScrollBar* TWrapLabel::ScrollBar() const {
    Sync();
    return scrollBar_;
}

void TWrapLabel::Sync() const {
    if (dirty_ || text() != laidOutText_ || size() != laidOutSize_ || font() != laidOutFont_) Relayout();
}

void TWrapLabel::Relayout() const {
    const bool newText = text() != laidOutText_;
    laidOutText_ = text();
    laidOutSize_ = size();
    laidOutFont_ = font();
    dirty_ = false;

    const QRect area = contentsRect();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
    blockHeight_ = LayOut(area.width());
    const bool scrolls = blockHeight_ > area.height() && area.width() > barWidth;
    if (scrolls) blockHeight_ = LayOut(area.width() - barWidth);  // narrower lines: still taller

    scrollBar_->setGeometry(area.right() + 1 - barWidth, area.top(), barWidth, area.height());
    const int lineHeight = layout_.lineCount() > 0 ? qCeil(layout_.lineAt(0).height()) : 1;
    scrollBar_->setRange(0, scrolls ? qCeil(blockHeight_) - area.height() : 0);
    scrollBar_->setPageStep(std::max(1, area.height()));
    scrollBar_->setSingleStep(lineHeight);
    scrollBar_->setVisible(scrolls);
    if (newText) scrollBar_->setValue(scrollBar_->maximum());
}

qreal TWrapLabel::LayOut(qreal width) const {
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setText(text());
    layout_.setFont(font());
    layout_.setTextOption(option);
    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    return y;
}

qreal TWrapLabel::BlockTop() const {
    const QRect area = contentsRect();
    if (!scrollBar_->isHidden()) return area.top() - scrollBar_->value();
    switch (alignment() & Qt::AlignVertical_Mask) {
        case Qt::AlignTop: return area.top();
        case Qt::AlignBottom: return area.top() + area.height() - blockHeight_;
        default: return area.top() + (area.height() - blockHeight_) / 2;
    }
}

void TWrapLabel::paintEvent(QPaintEvent* event) {
    Sync();
    if (layout_.lineCount() <= 1) {
        QLabel::paintEvent(event);  // one line: exactly as any label
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = TextArea();
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    layout_.draw(&painter, QPointF(area.left(), BlockTop()));
}

void TWrapLabel::changeEvent(QEvent* event) {
    // Text, size and font are compared at the next Sync; a new style changes
    // none of them.
    if (event->type() == QEvent::StyleChange) dirty_ = true;
    QLabel::changeEvent(event);
}

void TWrapLabel::wheelEvent(QWheelEvent* event) {
    Sync();
    if (scrollBar_->isHidden()) {
        QLabel::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(scrollBar_, event);
}
