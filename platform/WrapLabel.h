#pragma once
// A label for numbers that may be longer than one line of it.
//
// A text that fits on one line is drawn exactly as by QLabel. A longer one is
// wrapped onto further lines, at spaces where it has them (the group spaces
// of a grouped number) and between any two characters where a run without
// spaces is wider than the label; each line keeps the label's horizontal
// alignment, and the block is centred vertically while it fits. When even
// the label's height is too small, a vertical scroll bar appears at its right
// edge and the mouse wheel scrolls; a new text is shown from its end, where
// the last typed digits are.
//
// The text itself stays as it was set: nothing is inserted into text() for
// the line breaks.
#include <QLabel>
#include <QTextLayout>
#include <vector>

class QScrollBar;

class TWrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWrapLabel(QWidget* parent = nullptr);
    ~TWrapLabel() override;

    // One line of the laid-out text: its characters text().mid(start, length),
    // trailing break space included, and the rectangle its characters take, in
    // the label's coordinates at the current scroll position.
    struct TLine {
        int start = 0;
        int length = 0;
        QRectF rect;
    };
    std::vector<TLine> Lines() const;

    // Where the text is drawn: the contents rectangle less the scroll bar.
    QRect TextArea() const;

    // The vertical scroll bar; hidden while the whole text fits.
    QScrollBar* ScrollBar() const;

    // QLabel's setters are not virtual, so these hide them: the lines follow a
    // text or an alignment that is set through a TWrapLabel.
    void setAlignment(Qt::Alignment alignment);

public Q_SLOTS:
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Lays the text out again for the label as it is now and sets up the
    // scroll bar to match; everything that reads the lines reads its result.
    void Relayout();
    // Lays the text out for a width; returns the height of the block.
    qreal LayOut(qreal width);
    qreal BlockTop() const;

    QScrollBar* scrollBar_;
    QTextLayout layout_;
    qreal blockHeight_ = 0;
};
