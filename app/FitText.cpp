#include "FitText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace fit_text {

namespace {

// A label's home, kept as a child of the label so that it goes with it.
class THome final : public QObject {
    Q_OBJECT
public:
    THome(QLabel* label, const QWidget* leftNeighbour)
        : QObject(label), rect(label->geometry()), font(label->font()), neighbour(leftNeighbour) {}

    QRect rect;
    const QFont font;
    const QPointer<const QWidget> neighbour;  // the control in front of the label, if any
};

THome* HomeOf(const QLabel* label) { return label->findChild<THome*>(QString(), Qt::FindDirectChildrenOnly); }

// Room kept free beside the group box's frame and the arrow button.
constexpr int kEdgeGap = 4;
// The smallest font a label's text is shrunk to when no place is wide enough.
constexpr int kSmallestPixelSize = 7;
// The smallest font of an entry field's text, which can scroll instead.
constexpr int kSmallestEditPixelSize = 9;
// QLineEdit's own margin on either side of its text.
constexpr int kLineEditMargin = 2;

int TextWidth(const QLabel* label, const QFont& font) {
    const QMargins m = label->contentsMargins();
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label->text()))) + m.left() + m.right() +
           2 * label->margin() + std::max(0, label->indent());
}

int LineHeight(const QLabel* label, const QFont& font) {
    const QMargins m = label->contentsMargins();
    return static_cast<int>(std::ceil(QFontMetricsF(font).height())) + m.top() + m.bottom() + 2 * label->margin();
}

// `font` as it is while `fits` accepts it, else the first smaller pixel size
// it accepts, else the smallest size tried.
template <class Fits>
QFont ShrunkUntil(QFont font, int smallest, Fits fits) {
    for (int size = QFontInfo(font).pixelSize() - 1; !fits(font) && size >= smallest; --size) font.setPixelSize(size);
    return font;
}

// Leftmost and rightmost columns the label may take in its parent.
std::pair<int, int> Bounds(const QLabel* label, const THome& home) {
    const QWidget* button = home.neighbour;
    const int left = button ? button->geometry().right() + 1 + kEdgeGap : home.rect.left();
    const int right = label->parentWidget() ? label->parentWidget()->width() - 1 - kEdgeGap : home.rect.right();
    return {std::min(left, home.rect.left()), std::max(right, left)};
}

void Fit(QLabel* label) {
    const THome* home = HomeOf(label);
    if (!home) return;
    const auto [left, right] = Bounds(label, *home);
    QRect place = Place(home->rect, TextWidth(label, home->font), left, right);
    // No place is wide enough: a smaller font rather than a cut text.
    const QFont font = ShrunkUntil(home->font, kSmallestPixelSize,
                                   [&](const QFont& f) { return TextWidth(label, f) <= place.width(); });
    if (font != label->font()) label->setFont(font);
    const int height = std::max(home->rect.height(), LineHeight(label, font));
    place.setTop(home->rect.top() - (height - home->rect.height()) / 2);
    place.setHeight(height);
    label->setGeometry(place);
}

// The width the field has for its text.
int EditTextWidth(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins m = edit->textMargins();
    return contents.width() - m.left() - m.right() - 2 * kLineEditMargin;
}

// The field's own font while the text fits in it, else a smaller one.
void FitEdit(QLineEdit* edit, const QFont& home) {
    const int room = EditTextWidth(edit);
    const QFont font = ShrunkUntil(home, kSmallestEditPixelSize, [&](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(edit->text()) <= room;
    });
    if (font != edit->font()) edit->setFont(font);
}

}  // namespace

void ShrinkToFit(QLineEdit* edit) {
    const QFont home = edit->font();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, home] { FitEdit(edit, home); });
    FitEdit(edit, home);
}

QRect Place(const QRect& home, int width, int left, int right) {
    // The home counts only as far as the space goes: a home that reaches
    // past the group box's edge shows nothing there.
    if (width <= std::min(home.right(), right) - home.left() + 1) return home;
    QRect place(home.left(), home.top(), width, home.height());
    if (place.right() > right) place.moveRight(right);
    if (place.left() < left) place.moveLeft(left);
    if (place.right() > right) place.setRight(right);
    return place;
}

void SetHome(QLabel* label, QWidget* leftNeighbour) {
    delete HomeOf(label);  // a second call starts from the label as it is now
    new THome(label, leftNeighbour);
}

void MoveHome(QLabel* label, const QPoint& topLeft) {
    THome* home = HomeOf(label);
    if (!home) return;
    home->rect.moveTopLeft(topLeft);
    Fit(label);
}

void Show(QLabel* label, const QString& text) {
    label->setText(text);
    Fit(label);
}

}  // namespace fit_text

#include "FitText.moc"
