// The keypad tab: a 19-key pad that types a number in the input base, its
// conversion to the output base after every change, and the two grouping
// switches. The tab keeps no state outside its controls.
#include "TabKeypad.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>

#include "Checked.h"
#include "Controls.h"
#include "Hooks.h"
#include "SysUtils.h"
#include "UFmZerbicLinux.h"
#include "UMyLibrary.h"
#include "Zerbic.h"

namespace keypad {

using platform::BlankPicture;

// Draws in the picture's 40-unit logical square: a five-sided outline whose tip at (5, 20) points
// left, with a body from x 14 to 34 and y 11 to 29, and an x centred at (24, 20).
QPixmap BackspacePicture(qreal dpr) {
    QPixmap pixmap = BlankPicture(kBackspaceSize, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xD0, 0x20, 0x20), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath key;
    key.moveTo(5, 20);
    key.lineTo(14, 11);
    key.lineTo(34, 11);
    key.lineTo(34, 29);
    key.lineTo(14, 29);
    key.closeSubpath();
    p.drawPath(key);
    p.drawLine(QPointF(19.5, 15.5), QPointF(28.5, 24.5));
    p.drawLine(QPointF(28.5, 15.5), QPointF(19.5, 24.5));
    return pixmap;
}

// A U-shaped bracket spans x 3.5 to 18.5 along the bottom of the 22-unit square; the optional tick
// sits above it, between y 2.5 and 9.5.
QPixmap SpacesPicture(bool withTick, qreal dpr) {
    QPixmap pixmap = BlankPicture(kSpacesSize, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QPointF bracket[] = {{3.5, 13.5}, {3.5, 18.5}, {18.5, 18.5}, {18.5, 13.5}};
    p.drawPolyline(bracket, 4);
    if (withTick) {
        p.setPen(QPen(QColor(0x1E, 0xA0, 0x32), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{6.5, 6.0}, {9.5, 9.5}, {15.5, 2.5}};
        p.drawPolyline(tick, 3);
    }
    return pixmap;
}

}  // namespace keypad

namespace {

// While a conversion runs, the window goes on painting but takes no user
// input, so no key, base change or switch can start a conversion inside it.
class PaintOnlyDuringConversion {
public:
    // Installs a hook that lets the conversion process pending events except user input, and keeps
    // the hook it replaced.
    PaintOnlyDuringConversion()
        : previous_(bignum::SetProcessMessagesHook(
              [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })) {}
    // Restores the replaced hook, so a nested guard hands control back to the outer one in turn.
    ~PaintOnlyDuringConversion() { bignum::SetProcessMessagesHook(std::move(previous_)); }
    // Not copyable, because a copy would restore the saved hook a second time.
    PaintOnlyDuringConversion(const PaintOnlyDuringConversion&) = delete;
    PaintOnlyDuringConversion& operator=(const PaintOnlyDuringConversion&) = delete;

private:
    bignum::ProcessMessagesHook previous_;
};

}  // namespace

void TfmZerbicLinux::SetupTabKeypad() {
    Ui::TabKeypad::setupUi(Panel3);
    // Only the On pictures start visible, so both grouping switches start on.
    imSpacesInOff->hide();
    imSpacesOutOff->hide();
    // Pictures are drawn at Panel3's device pixel ratio, so Panel3 must already exist.
    const qreal dpr = Panel3->devicePixelRatioF();
    im_button_BackSpace->setPixmap(keypad::BackspacePicture(dpr));
    imSpacesInOn->setPixmap(keypad::SpacesPicture(true, dpr));
    imSpacesOutOn->setPixmap(keypad::SpacesPicture(true, dpr));
    imSpacesInOff->setPixmap(keypad::SpacesPicture(false, dpr));
    imSpacesOutOff->setPixmap(keypad::SpacesPicture(false, dpr));
}

// --- Conversion and grouping, with the tab's controls as their settings ---

QString TfmZerbicLinux::Zerbic(int aSrcBase, const QString& aSrcNumStr, int aTrgBase,
                               int aTrgPrecision) {
    // The guard lives until the conversion returns; the callback groups the result only while the
    // output switch shows its On picture.
    const PaintOnlyDuringConversion paintOnly;
    return zerbic::Zerbic(aSrcBase, aSrcNumStr, aTrgBase, aTrgPrecision, [this](const QString& r) {
        return imSpacesOutOn->isHidden() ? r : InsertMySpaces(r);
    });
}

void TfmZerbicLinux::InsertMySpacesIn(const QString& str) {
    // Texts under 4 characters are left as they are and are not regrouped.
    if (str.size() < 4) return;
    la_1->setText(zerbic::InsertMySpaces(str, zerbic::GroupSize(cbIn->currentIndex())));
}

void TfmZerbicLinux::InsertMySpacesOut(const QString& str) {
    if (str.size() < 4) return;
    la_2->setText(InsertMySpaces(str));
}

QString TfmZerbicLinux::InsertMySpaces(const QString& str) {
    return zerbic::InsertMySpaces(str, zerbic::GroupSize(cbOut->currentIndex()));
}

// --- Keypad ---

void TfmZerbicLinux::KeypadRecompute() {
    // Bases come from the combo texts, e.g. "16" gives 16.
    const int inBase = platform::StrToInt(cbIn->currentText());
    const int outBase = platform::StrToInt(cbOut->currentText());
    // Four digits per character behind the point, group spaces included.
    const qsizetype behindPoint = Lexema(la_1->text(), 2, QLatin1Char('.')).size();
    // For "1A.8C" the token after the point is "8C", so precision is 8. With no point, or a
    // trailing one, Lexema gives an empty token and precision is 0.
    const int precision = bignum::checked::mul(4, bignum::checked::narrow<int>(behindPoint));
    la_2->setText(Zerbic(inBase, la_1->text(), outBase, precision));
}

void TfmZerbicLinux::KeypadDigit(QChar digit) {
    const QString text = la_1->text();
    // A lone "0" is replaced, so the number never gets a leading zero.
    if (text == QLatin1String("0"))
        la_1->setText(QString(digit));  // "0" on "0" stays "0"
    else
        la_1->setText(text + digit);
    // While input grouping is on, grouping is reapplied to the whole text after each key.
    if (!imSpacesInOn->isHidden()) InsertMySpacesIn(la_1->text());
    KeypadRecompute();
}

void TfmZerbicLinux::la_button_0Click(QObject*) { KeypadDigit(QLatin1Char('0')); }
void TfmZerbicLinux::la_button_1Click(QObject*) { KeypadDigit(QLatin1Char('1')); }
void TfmZerbicLinux::la_button_2Click(QObject*) { KeypadDigit(QLatin1Char('2')); }
void TfmZerbicLinux::la_button_3Click(QObject*) { KeypadDigit(QLatin1Char('3')); }
void TfmZerbicLinux::la_button_4Click(QObject*) { KeypadDigit(QLatin1Char('4')); }
void TfmZerbicLinux::la_button_5Click(QObject*) { KeypadDigit(QLatin1Char('5')); }
void TfmZerbicLinux::la_button_6Click(QObject*) { KeypadDigit(QLatin1Char('6')); }
void TfmZerbicLinux::la_button_7Click(QObject*) { KeypadDigit(QLatin1Char('7')); }
void TfmZerbicLinux::la_button_8Click(QObject*) { KeypadDigit(QLatin1Char('8')); }
void TfmZerbicLinux::la_button_9Click(QObject*) { KeypadDigit(QLatin1Char('9')); }
void TfmZerbicLinux::la_button_AClick(QObject*) { KeypadDigit(QLatin1Char('A')); }
void TfmZerbicLinux::la_button_BClick(QObject*) { KeypadDigit(QLatin1Char('B')); }
void TfmZerbicLinux::la_button_CClick(QObject*) { KeypadDigit(QLatin1Char('C')); }
void TfmZerbicLinux::la_button_DClick(QObject*) { KeypadDigit(QLatin1Char('D')); }
void TfmZerbicLinux::la_button_EClick(QObject*) { KeypadDigit(QLatin1Char('E')); }
void TfmZerbicLinux::la_button_FClick(QObject*) { KeypadDigit(QLatin1Char('F')); }

void TfmZerbicLinux::la_button_PointClick(QObject*) {
    // Only one point is allowed. No recomputation follows, so la_2 changes on the next digit.
    if (!la_1->text().contains(QLatin1Char('.'))) la_1->setText(la_1->text() + QLatin1Char('.'));
}

void TfmZerbicLinux::la_button_ClearClick(QObject*) {
    // Clearing needs no conversion, because "0" is "0" in every base.
    la_1->setText(QStringLiteral("0"));
    la_2->setText(QStringLiteral("0"));
}

void TfmZerbicLinux::im_button_BackSpaceClick(QObject*) {
    const QString text = la_1->text();
    // The last character may be a digit, the point or a group space; removing the only character
    // leaves "0".
    la_1->setText(text.size() <= 1 ? QStringLiteral("0") : text.left(text.size() - 1));
    if (!imSpacesInOn->isHidden()) InsertMySpacesIn(la_1->text());
    KeypadRecompute();
}

// --- Grouping switches: the visible picture of a pair is the one clicked ---

void TfmZerbicLinux::imSpacesInOnClick(QObject*) {
    imSpacesInOn->hide();
    imSpacesInOff->show();
    // Switching input grouping off strips its spaces, and la_2 is not recomputed.
    la_1->setText(RemoveChar(la_1->text(), QLatin1Char(' ')));
}

void TfmZerbicLinux::imSpacesInOffClick(QObject*) {
    imSpacesInOff->hide();
    imSpacesInOn->show();
    // Switching on regroups the current text; texts under 4 characters stay ungrouped until they
    // grow.
    InsertMySpacesIn(la_1->text());
}

void TfmZerbicLinux::imSpacesOutOnClick(QObject*) {
    imSpacesOutOn->hide();
    imSpacesOutOff->show();
    // Switching output grouping off strips the spaces from the shown result.
    la_2->setText(RemoveChar(la_2->text(), QLatin1Char(' ')));
}

void TfmZerbicLinux::imSpacesOutOffClick(QObject*) {
    imSpacesOutOff->hide();
    imSpacesOutOn->show();
    // Later recomputations keep grouping through Zerbic's callback while this On picture is shown.
    InsertMySpacesOut(la_2->text());
}

// --- Bases ---

void TfmZerbicLinux::cbInChange(QObject*) {
    // A base change discards the typed number, since its digits may not exist in the new base.
    la_1->setText(QStringLiteral("0"));
    la_2->setText(QStringLiteral("0"));
    // Keys 2..F in order; "0" and "1" are offered in every base.
    QLabel* const keys[] = {la_button_2, la_button_3, la_button_4, la_button_5, la_button_6,
                            la_button_7, la_button_8, la_button_9, la_button_A, la_button_B,
                            la_button_C, la_button_D, la_button_E, la_button_F};
    // Keys 2..F are all disabled first, then the first kOffered[index] are re-enabled: base 8
    // (index 1) gets 2..7 and base 16 gets 2..F. Any index outside 0..3 leaves only 0 and 1.
    for (QLabel* key : keys) key->setEnabled(false);
    // Digits offered beyond "0" and "1", by item index: base 2, 8, 10, 16.
    constexpr int kOffered[] = {0, 6, 8, 14};
    const int index = cbIn->currentIndex();
    if (index >= 0 && index < 4)
        for (int k = 0; k < kOffered[index]; ++k) keys[k]->setEnabled(true);
}

// Only the output base changed, so the typed number is kept and converted again.
void TfmZerbicLinux::cbOutChange(QObject*) { KeypadRecompute(); }
