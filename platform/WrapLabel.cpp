/*
 * A QTextLayout in layout_ mirrors the label's text; Relayout lays it out again whenever the text,
 * alignment, size, font, style or margins change, and also places the child scroll bar and decides
 * whether it shows. Painting, Lines and TextArea all read that layout and BlockTop, so the drawn
 * text and the rectangles Lines reports share one origin. Scrolling moves only that origin.
 */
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
    // The text is plain, so QLabel never reads it as markup that layout_ would draw differently.
    setTextFormat(Qt::PlainText);
    scrollBar_->hide();
    // Each new scroll value repaints the label at the shifted BlockTop.
    connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

TWrapLabel::~TWrapLabel() = default;

void TWrapLabel::setText(const QString& text) {
    // This is read before the text changes; setting the same text again keeps the scroll position.
    const bool newText = text != this->text();
    QLabel::setText(text);
    Relayout();
    if (newText) scrollBar_->setValue(scrollBar_->maximum());  // shown from its end
}

void TWrapLabel::setAlignment(Qt::Alignment alignment) {
    QLabel::setAlignment(alignment);
    Relayout();
}

std::vector<TWrapLabel::TLine> TWrapLabel::Lines() const {
    std::vector<TLine> lines;
    const QPointF origin(TextArea().left(), BlockTop());
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextRect().translated(origin)});
    }
    return lines;
}

QRect TWrapLabel::TextArea() const {
    QRect area = contentsRect();
    if (!scrollBar_->isHidden()) area.setRight(scrollBar_->geometry().left() - 1);
    return area;
}

QScrollBar* TWrapLabel::ScrollBar() const { return scrollBar_; }

void TWrapLabel::Relayout() {
    const QRect area = contentsRect();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
    blockHeight_ = LayOut(area.width());
    // Example: an area 100 by 40 pixels, a bar 16 wide and a block 60 high at width 100. The block
    // scrolls, is laid out again at width 84, perhaps 80 high, and the range becomes 0 to 40.
    const bool scrolls = blockHeight_ > area.height() && area.width() > barWidth;
    if (scrolls) blockHeight_ = LayOut(area.width() - barWidth);  // narrower lines: still taller

    scrollBar_->setGeometry(area.right() + 1 - barWidth, area.top(), barWidth, area.height());
    const int lineHeight = layout_.lineCount() > 0 ? qCeil(layout_.lineAt(0).height()) : 1;
    scrollBar_->setRange(0, scrolls ? qCeil(blockHeight_) - area.height() : 0);
    scrollBar_->setPageStep(std::max(1, area.height()));
    scrollBar_->setSingleStep(lineHeight);
    scrollBar_->setVisible(scrolls);
}

qreal TWrapLabel::LayOut(qreal width) {
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    // Lines break at spaces and, where a run is too wide for the line, between any characters.
    // Only the horizontal part of the alignment applies here, because BlockTop places the block
    // vertically.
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
    if (layout_.lineCount() <= 1) {
        QLabel::paintEvent(event);  // one line: exactly as any label
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = TextArea();
    // The clip keeps lines scrolled past the area off the frame and the scroll bar.
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    layout_.draw(&painter, QPointF(area.left(), BlockTop()));
}

void TWrapLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Relayout();
}

void TWrapLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font changes the lines, a new style the scroll bar's width, new
    // margins the room for both.
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange: Relayout(); break;
        default: break;
    }
}

void TWrapLabel::wheelEvent(QWheelEvent* event) {
    if (scrollBar_->isHidden()) {
        QLabel::wheelEvent(event);
        return;
    }
    // The event is delivered at once; the bar's own wheel handling changes its value, which
    // repaints the label through the connection made in the constructor.
    QCoreApplication::sendEvent(scrollBar_, event);
}
