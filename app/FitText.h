#pragma once
// The texts of the two type tabs are seen whole.
//
// Result labels show their whole text on one line.
//
// Each label has a home: the place the form gives it. A text that fits there
// leaves it there. A wider text widens the label to the right, up to the
// edge of its group box, and then moves it left, but never over the arrow
// button in front of it; only a text wider than all of that space is drawn
// in a smaller font. A font whose line is taller than the label makes the
// label that much taller.
//
// Entry fields keep their size; a text wider than a field is drawn in a
// smaller font, down to a size still easy to read, beyond which the field
// scrolls as usual. The longest number of a type (a Double's
// "-2.2250738585072014E-308", a full byte text) is then seen whole.
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>

namespace fit_text {

// Records the label's home (its place now) and the control in front of it.
void SetHome(QLabel* label, QWidget* leftNeighbour);
// Moves the home, as the bit tab does with a change of type.
void MoveHome(QLabel* label, const QPoint& topLeft);
// Puts the text into the label and fits the label to it.
void Show(QLabel* label, const QString& text);

// The place for a text of `width` pixels in a label whose home is `home`,
// between the columns `left` and `right` (both inclusive): the home while
// its part up to `right` is wide enough, else wider to the right, then moved
// left. The result is narrower than `width` when the space is.
QRect Place(const QRect& home, int width, int left, int right);

// From now on, the field's font follows its text as above.
void ShrinkToFit(QLineEdit* edit);

}  // namespace fit_text
