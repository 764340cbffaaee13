// The keypad tab driven as a user drives it: clicks on the real key labels,
// pictures and combo boxes of the main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Hooks.h"
#include "keypad_test_support.h"
#include "Recorders.h"
#include "TabKeypad.h"
#include "Window.h"
#include "WrapLabel.h"

namespace {

using testing_support::Choose;
using testing_support::Click;
using testing_support::TWindow;


const char* const kKeyNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                 "A", "B", "C", "D", "E", "F", "Point", "BackSpace", "Clear"};

class KeypadTab : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ShowTab(w.Find<QTabWidget>("TabControl1"), 2);
        la_1 = w.Find<QLabel>("la_1");
        la_2 = w.Find<QLabel>("la_2");
        cbIn = w.Find<QComboBox>("cbIn");
        cbOut = w.Find<QComboBox>("cbOut");
    }

    QLabel* Key(const QString& key) const {
        const QString name = key == "." ? "la_button_Point"
                             : key == "AC" ? "la_button_Clear"
                                           : "la_button_" + key;
        if (key == "<") return w.Find<QLabel>("im_button_BackSpace");
        return w.Find<QLabel>(name.toLatin1().constData());
    }
    // Clicks the keys of `keys` ("<" is backspace, "AC" is one key when
    // written as a whole string) and records both labels after each click.
    std::vector<std::pair<QString, QString>> Press(const QStringList& keys) {
        std::vector<std::pair<QString, QString>> seen;
        for (const QString& k : keys) {
            Click(Key(k));
            seen.emplace_back(la_1->text(), la_2->text());
        }
        return seen;
    }
    void Bases(int in, int out) {
        Choose(cbIn, in);
        Choose(cbOut, out);
    }
    void Switch(const char* picture) { Click(w.Find<QLabel>(picture)); }
    bool Shown(const char* name) const { return !w.Find<QWidget>(name)->isHidden(); }

    testing_support::TRecorders recorders;  // before the window: it replaces the boxes
    TWindow w;
    QLabel* la_1 = nullptr;
    QLabel* la_2 = nullptr;
    QComboBox* cbIn = nullptr;
    QComboBox* cbOut = nullptr;
};

TEST_F(KeypadTab, StartsInItsInitialState) {
    EXPECT_EQ(la_1->text(), "0");
    EXPECT_EQ(la_2->text(), "0");
    for (QComboBox* cb : {cbIn, cbOut}) {
        EXPECT_EQ(cb->currentIndex(), 0);
        ASSERT_EQ(cb->count(), 4);
        EXPECT_EQ(cb->itemText(0), "2");
        EXPECT_EQ(cb->itemText(1), "8");
        EXPECT_EQ(cb->itemText(2), "10");
        EXPECT_EQ(cb->itemText(3), "16");
    }
    for (const char* k : kKeyNames) {
        const QString key = k;
        const bool alwaysOn = key == "0" || key == "1" || key.size() > 1;
        if (key == "BackSpace") continue;
        EXPECT_EQ(w.Find<QLabel>(("la_button_" + key).toLatin1().constData())->isEnabled(), alwaysOn) << k;
    }
    EXPECT_TRUE(w.Find<QLabel>("im_button_BackSpace")->isEnabled());
    EXPECT_TRUE(Shown("imSpacesInOn"));
    EXPECT_FALSE(Shown("imSpacesInOff"));
    EXPECT_TRUE(Shown("imSpacesOutOn"));
    EXPECT_FALSE(Shown("imSpacesOutOff"));
}

// Every component of the tab can be found by its name; the layouts and
// panels sit where the form places them (the keypad right, 238 wide; the input
// panel on top, 142 high; the output panel below it).
TEST_F(KeypadTab, ComponentsCarryTheirNames) {
    for (const char* name : {"Panel3", "Layout9", "Panel4", "GridLayout1", "Layout10", "paIn", "Layout1",
                             "Layout2", "Layout3", "Layout4", "sbSpacesIn", "paOut", "Layout5", "Layout6",
                             "Layout7", "Layout8", "sbSpacesOut", "im_button_BackSpace", "imSpacesInOn",
                             "imSpacesInOff", "imSpacesOutOn", "imSpacesOutOff"})
        EXPECT_NE(w.Find<QWidget>(name), nullptr) << name;
    EXPECT_EQ(w.Find<QWidget>("Layout9")->geometry(), QRect(552, 0, 238, 312));
    EXPECT_EQ(w.Find<QWidget>("Panel4")->size(), QSize(200, 160));
    EXPECT_EQ(w.Find<QWidget>("paIn")->geometry(), QRect(0, 0, 552, 142));
    EXPECT_EQ(w.Find<QWidget>("paOut")->geometry(), QRect(0, 142, 552, 170));
    for (const char* name : {"sbSpacesIn", "sbSpacesOut", "imSpacesInOn", "imSpacesOutOff"})
        EXPECT_EQ(w.Find<QWidget>(name)->size(), QSize(22, 22)) << name;
    EXPECT_EQ(cbIn->size(), QSize(65, 22));
    EXPECT_EQ(la_1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// 19 cells of 40 x 40, five to a row, in the order of the keys.
TEST_F(KeypadTab, KeysSitInTheirGrid) {
    auto* grid = w.Find<QWidget>("GridLayout1");
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_NE(layout, nullptr);
    for (int i = 0; i < 19; ++i) {
        const QString cell = QString("pa_button_") + kKeyNames[i];
        auto* frame = w.Find<QWidget>(cell.toLatin1().constData());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->size(), QSize(40, 40)) << kKeyNames[i];
        const int at = layout->indexOf(frame);
        ASSERT_GE(at, 0) << kKeyNames[i];
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        layout->getItemPosition(at, &row, &col, &rowSpan, &colSpan);
        EXPECT_EQ(row, i / 5) << kKeyNames[i];
        EXPECT_EQ(col, i % 5) << kKeyNames[i];
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Key(kKeyNames[i])->text(), kKeyNames[i]);
    EXPECT_EQ(Key(".")->text(), ".");
    EXPECT_EQ(Key("AC")->text(), "AC");
    Key("AC")->ensurePolished();
    EXPECT_EQ(Key("AC")->palette().color(QPalette::WindowText), QColor(0xDC, 0x14, 0x3C));  // crimson
}

TEST_F(KeypadTab, BinaryToDecimalWithBothGroupings) {
    Bases(0, 2);
    const auto seen = Press({"1", "0", "1", "0", "1"});
    const std::vector<std::pair<QString, QString>> want = {
        {"1", "1"}, {"10", "2"}, {"101", "5"}, {"1010", "10"}, {"1 0101", "21"}};
    EXPECT_EQ(seen, want);
}

// With input grouping on, each group space behind the point adds four digits
// of precision: "0.1 234" is converted with 20, "0.1234" with 16.
TEST_F(KeypadTab, DecimalFractionToBinaryWithAndWithoutInputGrouping) {
    Bases(2, 0);
    const auto seen = Press({"0", ".", "1", "2", "3", "4"});
    const std::vector<std::pair<QString, QString>> want = {
        {"0", "0"},
        {"0.", "0"},
        {"0.1", "0.0001"},
        {"0.12", "0.000 1111"},
        {"0.123", "0.0001 1111 0111"},
        {"0.1 234", "0.000 1111 1100 1011 1001"}};
    EXPECT_EQ(seen, want);

    Click(Key("AC"));
    Switch("imSpacesInOn");
    const auto plain = Press({"0", ".", "1", "2", "3", "4"});
    EXPECT_EQ(plain.back(), std::make_pair(QString("0.1234"), QString("0.0001 1111 1001 0111")));
}

TEST_F(KeypadTab, DigitsOnZeroAndSecondPoint) {
    Bases(2, 2);  // base 10 in, base 10 out
    EXPECT_EQ(Press({"0"}).back().first, "0");
    EXPECT_EQ(Press({"5"}).back().first, "5");
    Click(Key("AC"));
    const auto seen = Press({"1", ".", ".", "5", "."});
    EXPECT_EQ(seen[1].first, "1.");
    EXPECT_EQ(seen[2].first, "1.");
    EXPECT_EQ(seen[4].first, "1.5");
    Choose(cbOut, 0);
    Click(Key("AC"));
    const auto other = Press({"1", "."});
    EXPECT_EQ(other.back(), std::make_pair(QString("1."), QString("1")));  // the point converts nothing
}

TEST_F(KeypadTab, Backspace) {
    Bases(2, 0);
    const auto seen = Press({"1", ".", "5", "<", "<", "<", "<"});
    EXPECT_EQ(seen[3], std::make_pair(QString("1."), QString("1")));
    EXPECT_EQ(seen[4], std::make_pair(QString("1"), QString("1")));
    EXPECT_EQ(seen[5], std::make_pair(QString("0"), QString("0")));
    EXPECT_EQ(seen[6], std::make_pair(QString("0"), QString("0")));
    // Removing a digit regroups the rest.
    Press({"1", "2", "3", "4", "5"});
    EXPECT_EQ(la_1->text(), "12 345");
    EXPECT_EQ(Press({"<"}).back(), std::make_pair(QString("1 234"), QString("100 1101 0010")));
    EXPECT_EQ(Press({"<"}).back(), std::make_pair(QString("123"), QString("111 1011")));
}

TEST_F(KeypadTab, HexadecimalToOctal) {
    Bases(3, 1);
    const auto seen = Press({"F", "F", ".", "8"});
    EXPECT_EQ(seen[0].second, "17");
    EXPECT_EQ(seen[1].second, "377");
    EXPECT_EQ(seen[2].second, "377");
    EXPECT_EQ(seen[3].second, "377.4");
}

TEST_F(KeypadTab, ClearKeepsBasesAndGroupings) {
    Bases(3, 2);
    Switch("imSpacesOutOn");
    Press({"A", "B", "C", "D"});
    Click(Key("AC"));
    EXPECT_EQ(la_1->text(), "0");
    EXPECT_EQ(la_2->text(), "0");
    EXPECT_EQ(cbIn->currentIndex(), 3);
    EXPECT_EQ(cbOut->currentIndex(), 2);
    EXPECT_TRUE(Shown("imSpacesInOn"));
    EXPECT_TRUE(Shown("imSpacesOutOff"));
    EXPECT_TRUE(Key("F")->isEnabled());
}

// The keys each input base offers; a change drops the number typed so far,
// even when its digits are valid in the new base.
TEST_F(KeypadTab, InputBaseChangeOffersItsDigits) {
    const QString offered[] = {"01", "01234567", "0123456789", "0123456789ABCDEF"};
    for (int index : {3, 1, 2, 0, 3}) {
        Press({"1", "1"});
        Choose(cbIn, index);
        EXPECT_EQ(la_1->text(), "0") << index;
        EXPECT_EQ(la_2->text(), "0") << index;
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(Key(kKeyNames[k])->isEnabled(), offered[index].contains(kKeyNames[k]))
                << "base item " << index << " key " << kKeyNames[k];
    }
}

TEST_F(KeypadTab, DisabledKeysTakeNoClicks) {
    Bases(1, 2);  // octal in: 8, 9 and A..F are disabled
    Press({"7"});
    for (const char* k : {"8", "9", "A", "F"}) {
        Click(Key(k));
        EXPECT_EQ(la_1->text(), "7") << k;
        EXPECT_EQ(la_2->text(), "7") << k;
    }
}

TEST_F(KeypadTab, OutputBaseChangeRecomputesAndRegroups) {
    Bases(0, 0);
    Press({"1", "1", "1", "1", "1", "1", "1", "1"});
    EXPECT_EQ(la_2->text(), "1111 1111");
    Choose(cbOut, 2);
    EXPECT_EQ(la_2->text(), "255");
    Choose(cbOut, 3);
    EXPECT_EQ(la_2->text(), "FF");
    Choose(cbOut, 1);
    EXPECT_EQ(la_2->text(), "377");
    EXPECT_EQ(la_1->text(), "1111 1111");
}

TEST_F(KeypadTab, GroupingSwitchesOnlyRegroup) {
    Bases(2, 0);
    Press({"1", "2", "3", "4", "5", ".", "6", "7", "8", "9"});
    const QString in = la_1->text();
    const QString out = la_2->text();
    EXPECT_EQ(in, "12 345.6 789");

    Switch("imSpacesInOn");
    EXPECT_EQ(la_1->text(), "12345.6789");
    EXPECT_EQ(la_2->text(), out);
    EXPECT_FALSE(Shown("imSpacesInOn"));
    EXPECT_TRUE(Shown("imSpacesInOff"));
    Switch("imSpacesInOff");
    EXPECT_EQ(la_1->text(), in);
    EXPECT_EQ(la_2->text(), out);

    Switch("imSpacesOutOn");
    EXPECT_EQ(la_2->text(), QString(out).remove(' '));
    EXPECT_TRUE(Shown("imSpacesOutOff"));
    Switch("imSpacesOutOff");
    EXPECT_EQ(la_2->text(), out);
    EXPECT_EQ(la_1->text(), in);
}

TEST_F(KeypadTab, EqualBasesShowTheInput) {
    Bases(0, 0);
    const auto seen = Press({"1", ".", "0", "1", "1", "0", "1"});
    EXPECT_EQ(seen[1].second, "1");  // the point alone converts nothing
    EXPECT_EQ(seen.back(), std::make_pair(QString("1.0 1101"), QString("1.0 1101")));
    Press({"<", "<", "<", "<", "<"});
    EXPECT_EQ(la_2->text(), "1.");
    Switch("imSpacesInOn");
    Switch("imSpacesOutOn");
    Choose(cbIn, 3);
    Choose(cbOut, 3);
    Press({"A", "B", "C", "D", "E"});
    EXPECT_EQ(la_2->text(), "ABCDE");
    Switch("imSpacesOutOff");
    EXPECT_EQ(la_2->text(), "A BCDE");
}

// --- Numbers longer than a line of their label ---

// Sixteen "F" keys from base 16 to base 2 give 64 bits: the output wraps at
// its group spaces onto a second line, each line right-aligned, and the
// label's text is still the number itself.
TEST_F(KeypadTab, LongOutputWrapsAtItsGroupSpaces) {
    Bases(3, 0);
    for (int i = 0; i < 16; ++i) Click(Key("F"));
    const QString want = QStringList(16, QStringLiteral("1111")).join(u' ');
    EXPECT_EQ(la_1->text(), "FFFF FFFF FFFF FFFF");
    EXPECT_EQ(la_2->text(), want);
    auto* out = w.Find<TWrapLabel>("la_2");
    const QRectF area = out->TextArea();
    const auto lines = out->Lines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_TRUE(line.start == 0 || want[line.start - 1] == u' ') << "line at " << line.start;
        EXPECT_GE(line.rect.left(), area.left() - 0.5);
        EXPECT_NEAR(line.rect.right(), area.left() + area.width(), 1.0);  // right-aligned
        EXPECT_GE(line.rect.top(), area.top() - 0.5);
        EXPECT_LE(line.rect.bottom(), area.bottom() + 0.5);
    }
    EXPECT_TRUE(out->ScrollBar()->isHidden());
}

// Without grouping a number has no spaces: every line but the last is
// filled to the label's width and breaks between two digits.
TEST_F(KeypadTab, UngroupedOutputWrapsBetweenAnyTwoDigits) {
    Bases(3, 0);
    Switch("imSpacesOutOn");
    for (int i = 0; i < 24; ++i) Click(Key("F"));
    ASSERT_EQ(la_2->text(), QString(96, u'1'));
    auto* out = w.Find<TWrapLabel>("la_2");
    const QFontMetricsF fm(out->font());
    const auto lines = out->Lines();
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const QString line = out->text().mid(lines[i].start, lines[i].length);
        EXPECT_LE(fm.horizontalAdvance(line), out->TextArea().width() + 0.5);
        EXPECT_GT(fm.horizontalAdvance(out->text().mid(lines[i].start, lines[i].length + 1)), out->TextArea().width())
            << "line " << i << " could hold one more digit";
    }
}

// Typed digits wrap in the input label as well (64 binary digits).
TEST_F(KeypadTab, LongInputWraps) {
    Bases(0, 3);
    for (int i = 0; i < 64; ++i) Click(Key("1"));
    EXPECT_EQ(la_1->text(), QStringList(16, QStringLiteral("1111")).join(u' '));
    EXPECT_EQ(la_2->text(), "FFFF FFFF FFFF FFFF");
    EXPECT_GE(w.Find<TWrapLabel>("la_1")->Lines().size(), 2u);
}

// A number taller than its panel scrolls: it is shown from its end, where
// the last digit was typed, and the mouse wheel brings its start into view.
TEST_F(KeypadTab, NumberTallerThanItsPanelScrollsToEveryPart) {
    Bases(0, 0);
    la_1->setText(QString(799, u'1'));
    Click(Key("1"));
    auto* in = w.Find<TWrapLabel>("la_1");
    ASSERT_EQ(QString(in->text()).remove(u' '), QString(800, u'1'));
    QScrollBar* bar = in->ScrollBar();
    ASSERT_FALSE(bar->isHidden());
    const QRectF area = in->TextArea();
    auto inView = [&area](const TWrapLabel::TLine& line) {
        return line.rect.top() >= area.top() - 0.5 && line.rect.bottom() <= area.bottom() + 0.5;
    };
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(inView(in->Lines().back()));
    EXPECT_FALSE(inView(in->Lines().front()));

    for (int turn = 0; turn < 100 && bar->value() > bar->minimum(); ++turn) {
        QWheelEvent up(area.center(), in->mapToGlobal(area.center()), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(in, &up);
    }
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_TRUE(inView(in->Lines().front()));
    EXPECT_EQ(la_2->text(), in->text());  // equal bases: the same number
}

// A number that fits on one line looks exactly as in a plain label.
TEST_F(KeypadTab, ShortNumbersLookAsInAPlainLabel) {
    Bases(3, 0);
    Press({"F", "F"});
    ASSERT_EQ(la_2->text(), "1111 1111");
    QLabel plain(la_2->parentWidget());
    plain.setGeometry(la_2->geometry());
    plain.setAlignment(la_2->alignment());
    plain.setText(la_2->text());
    plain.show();
    EXPECT_EQ(la_2->grab().toImage(), plain.grab().toImage());
}

// The label writers leave texts under four characters alone; the grouping
// itself has no such threshold.
TEST_F(KeypadTab, ShortTextsAreLeftAlone) {
    Choose(cbOut, 2);
    la_2->setText("kept");
    w->InsertMySpacesOut("1 2");
    EXPECT_EQ(la_2->text(), "kept");
    w->InsertMySpacesOut("1234");
    EXPECT_EQ(la_2->text(), "1 234");
    la_1->setText("kept");
    w->InsertMySpacesIn("101");
    EXPECT_EQ(la_1->text(), "kept");
    w->InsertMySpacesIn("10101");
    EXPECT_EQ(la_1->text(), "1 0101");
    EXPECT_EQ(w->InsertMySpaces("123"), "123");
    EXPECT_EQ(w->InsertMySpaces("1234"), "1 234");
}

// A long conversion lets the window process its other events (a timer here)
// while it runs, and puts the previous event hook back afterwards.
TEST_F(KeypadTab, WindowKeepsRunningDuringALongConversion) {
    Bases(3, 0);
    Switch("imSpacesInOn");
    Switch("imSpacesOutOn");
    la_1->setText(QString(150, QLatin1Char('F')));
    la_2->setText("old");
    int hookCalls = 0;
    auto saved = bignum::SetProcessMessagesHook([&hookCalls] { ++hookCalls; });
    QString la2DuringConversion;
    QTimer::singleShot(0, la_1, [&] { la2DuringConversion = la_2->text(); });
    Click(Key("F"));
    EXPECT_EQ(la2DuringConversion, "old");                       // the timer ran mid-conversion
    EXPECT_EQ(la_2->text(), QString(4 * 151, QLatin1Char('1')));  // 16^151 - 1
    EXPECT_EQ(hookCalls, 0);  // the conversion used its own event processing
    bignum::ProcessMessages();
    EXPECT_EQ(hookCalls, 1);  // and gave the previous hook back
    bignum::SetProcessMessagesHook(saved);
}

// An exception inside a conversion ends it without a result: the input keeps
// the key, the output its old text, and the exception is shown.
TEST_F(KeypadTab, FailedConversionKeepsTheOutput) {
    Bases(3, 2);
    Switch("imSpacesInOn");
    // A fraction too long for any precision setting of the arithmetic.
    la_1->setText("0." + QString(30000, QLatin1Char('7')));
    la_2->setText("kept");
    Click(Key("1"));
    EXPECT_EQ(la_1->text(), "0." + QString(30000, QLatin1Char('7')) + "1");
    EXPECT_EQ(la_2->text(), "kept");
    EXPECT_EQ(recorders.Exceptions().size(), 1u);
}

// The pictures are drawn for the device pixel ratio they are shown at: a
// HiDPI screen gets a pixmap with twice the pixels, not a blown-up one.
TEST(KeypadPictures, DrawnAtTheDevicePixelRatio) {
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap back = keypad::BackspacePicture(dpr);
        EXPECT_EQ(back.size(), QSize(40, 40) * dpr);
        EXPECT_EQ(back.devicePixelRatio(), dpr);
        const QPixmap on = keypad::SpacesPicture(true, dpr);
        const QPixmap off = keypad::SpacesPicture(false, dpr);
        EXPECT_EQ(on.size(), QSize(22, 22) * dpr);
        EXPECT_EQ(off.devicePixelRatio(), dpr);

        auto count = [](const QImage& img, auto pred) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += pred(img.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        auto red = [](QColor c) { return c.alpha() >= 200 && c.red() > 150 && c.green() < 80; };
        auto green = [](QColor c) { return c.alpha() >= 200 && c.green() > 120 && c.red() < 80; };
        auto ink = [](QColor c) { return c.alpha() >= 200; };
        // Solid strokes at every ratio: lines are drawn, not scaled.
        EXPECT_GT(count(back.toImage(), red), 40 * dpr);
        EXPECT_GT(count(on.toImage(), green), 8 * dpr);
        EXPECT_EQ(count(off.toImage(), green), 0);
        EXPECT_GT(count(off.toImage(), ink), 15 * dpr);
    }
}

TEST_F(KeypadTab, PicturesAreShown) {
    for (const char* name : {"im_button_BackSpace", "imSpacesInOn", "imSpacesInOff", "imSpacesOutOn",
                             "imSpacesOutOff"}) {
        const QLabel* picture = w.Find<QLabel>(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
        EXPECT_EQ(picture->pixmap().devicePixelRatio(), picture->devicePixelRatioF()) << name;
    }
}

}  // namespace
