// The "Dec <---> Bin" tab driven as a user drives it: typing through the key
// filters, regrouping of the bit field with its caret, the arrow buttons, the
// change of type with its layout, and the paste from the clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cctype>
#include <ostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Recorders.h"
#include "Services.h"
#include "Window.h"
#include "TestNames.h"

using namespace testing_support;

namespace {

// The Word description is shared by the start-up check and the Word layout case.
const QString kWordDescription = QStringLiteral("целое число без знака в диапазоне [0 : 65535] (2 байта)");

QString Bits(const std::string& s) { return QString::fromStdString(s); }
std::string Repeat(char c, int n) { return std::string(n, c); }

// The enum values equal the cbTypeData2 item indices, so ChooseType passes them straight through,
// and arrays such as the count messages are indexed by them.
enum TType { Word = 0, Integer = 1, Single = 2, Double = 3 };

const char* TypeName(TType t) {
    static const char* const names[] = {"Word", "Integer", "Single", "Double"};
    // Only the four enum values are valid here; any other value would index past the array.
    return names[t];
}

class BitsTab : public ::testing::Test {
protected:
    // Widgets are looked up by object name. A failed ASSERT in SetUp ends the test before the body
    // runs, and each test then starts on tab 1.
    void SetUp() override {
        tabs = w.Find<QTabWidget>("TabControl1");
        cbTypeData2 = w.Find<QComboBox>("cbTypeData2");
        laTypeData2 = w.Find<QLabel>("laTypeData2");
        edDigit2 = w.Find<QLineEdit>("edDigit2");
        sbDecBin = w.Find<QToolButton>("sbDecBin");
        laResult1_2 = w.Find<QLabel>("laResult1_2");
        edBin = w.Find<QLineEdit>("edBin");
        sbBinDec = w.Find<QToolButton>("sbBinDec");
        laResult2_2 = w.Find<QLabel>("laResult2_2");
        ASSERT_TRUE(tabs && cbTypeData2 && laTypeData2 && edDigit2 && sbDecBin && laResult1_2 && edBin &&
                    sbBinDec && laResult2_2);
        ShowTab(tabs, 1);
        ASSERT_EQ(tabs->currentIndex(), 1);
    }

    void ChooseType(TType t) { Choose(cbTypeData2, t); }

    // Everything typed, pressed and clicked below goes through real key and
    // mouse events; the field's text is only set directly where a user could
    // have pasted it.
    void TypeBits(const QString& bits) { Type(edBin, bits); }

    // The four texts of the tab that the user works with.
    std::vector<QString> TabTexts() const {
        // The order is the decimal input, its bit result, the bit input, and its decimal result.
        return {edDigit2->text(), laResult1_2->text(), edBin->text(), laResult2_2->text()};
    }

    // rec is declared before w, so it is constructed before the window and destroyed after it.
    TRecorders rec;
    TWindow w;
    QTabWidget* tabs = nullptr;
    QComboBox* cbTypeData2 = nullptr;
    QLabel* laTypeData2 = nullptr;
    QLineEdit* edDigit2 = nullptr;
    QToolButton* sbDecBin = nullptr;
    QLabel* laResult1_2 = nullptr;
    QLineEdit* edBin = nullptr;
    QToolButton* sbBinDec = nullptr;
    QLabel* laResult2_2 = nullptr;
};

// ------------------------------------------------------------ components

TEST_F(BitsTab, ComponentsAtStart) {
    // Each entry gives a widget, the object name of its expected parent and, where fixed, its
    // geometry.
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;  // empty: not fixed by position
    } components[] = {
        {"gbTypeData2", "Panel2", {}},
        {"cbTypeData2", "gbTypeData2", {19, 29, 167, 32}},
        {"laTypeData2", "gbTypeData2", {19, 65, 526, 19}},
        {"gbDigit2", "Panel2", {}},
        {"laInputDigit2", "gbDigit2", {}},
        {"edDigit2", "gbDigit2", {19, 41, 167, 32}},
        {"sbDecBin", "gbDigit2", {198, 45, 23, 23}},
        {"Image4", "sbDecBin", {}},
        {"laResult1_2", "gbDigit2", {234, 48, 545, 17}},
        {"gbBin", "Panel2", {}},
        {"laInputBin", "gbBin", {19, 18, 148, 17}},
        {"edBin", "gbBin", {19, 40, 167, 32}},
        {"laComment2", "gbBin", {}},
        {"sbBinDec", "gbBin", {198, 44, 23, 23}},
        {"Image3", "sbBinDec", {}},
        {"laResult2_2", "gbBin", {234, 47, 177, 17}},
    };
    for (const auto& c : components) {
        SCOPED_TRACE(c.name);
        auto* widget = w.Find<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        // A default QRect is null, so entries given {} check only their parent.
        if (!c.geometry.isNull()) {
            EXPECT_EQ(widget->geometry(), c.geometry);
        }
    }

    EXPECT_EQ(w.Find<QGroupBox>("gbTypeData2")->title(), QStringLiteral("Выбор типа числа"));
    EXPECT_EQ(w.Find<QGroupBox>("gbDigit2")->title(), QStringLiteral("Dec ---> Bin"));
    EXPECT_EQ(w.Find<QGroupBox>("gbBin")->title(), QStringLiteral("Bin ---> Dec"));
    EXPECT_EQ(w.Find<QGroupBox>("gbTypeData2")->height(), 95);
    EXPECT_EQ(w.Find<QGroupBox>("gbBin")->height(), 95);
    EXPECT_EQ(w.Find<QLabel>("laInputDigit2")->text(), QStringLiteral("Введите число:"));
    EXPECT_EQ(w.Find<QLabel>("laInputBin")->text(), QStringLiteral("Введите биты:"));
    EXPECT_EQ(w.Find<QLabel>("laComment2")->text(), QStringLiteral("от старшего бита к младшему слева направо"));
    EXPECT_EQ(w.Find<QLabel>("laComment2")->pos(), QPoint(19, 72));

    ASSERT_EQ(cbTypeData2->count(), 4);
    const QString items[] = {QStringLiteral("Word"), QStringLiteral("Integer"), QStringLiteral("Single (Float)"),
                             QStringLiteral("Double")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cbTypeData2->itemText(i), items[i]);
    // The form starts on Word, item 0.
    EXPECT_EQ(cbTypeData2->currentIndex(), 0);
    EXPECT_EQ(laTypeData2->text(), kWordDescription);
    for (const QString& t : TabTexts()) EXPECT_TRUE(t.isEmpty());
}

// edBin's context menu is PopupMenu1 with its one item; choosing it pastes.
TEST_F(BitsTab, ContextMenuOfTheBitFieldPastes) {
    rec.clipboard.content = QStringLiteral("0101");
    QString offered;
    // sendEvent runs the context menu's own event loop and returns only when the menu closes. The
    // zero timer fires inside that loop once the popup is up, and drives it with Down to the first
    // item and Return to trigger it. A menu with the wrong item count is closed so that sendEvent
    // returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
        if (menu->actions().size() != 1) {
            ADD_FAILURE() << "PopupMenu1 holds " << menu->actions().size() << " items";
            menu->close();
            return;
        }
        offered = menu->actions()[0]->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The event is sent at the field's centre, with the same point mapped to global coordinates as
    // a real right click would give.
    QContextMenuEvent event(QContextMenuEvent::Mouse, edBin->rect().center(),
                            edBin->mapToGlobal(edBin->rect().center()));
    QApplication::sendEvent(edBin, &event);
    // Both checks run after the menu has closed: the offered item text, and the clipboard content
    // pasted into edBin.
    EXPECT_EQ(offered, QStringLiteral("Вставить двоичный код из буфера"));
    EXPECT_EQ(edBin->text(), QStringLiteral("0101"));
}

// ------------------------------------------------------------ change of type

struct LayoutCase {
    TType type;
    QString description;
    // In every case the button's x is the field's x 19 plus its width plus 12, and the label sits
    // 39 further right. Word: 19+147+12 = 178, label 217. Double: 19+552+12 = 583, label 622.
    int edBinWidth, sbBinDecX, laResult2_2X;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << TypeName(c.type); }

class BitsTabLayout : public BitsTab, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BitsTabLayout, TypeSetsDescriptionAndLayout) {
    const LayoutCase& c = GetParam();
    // Word is reached from another type, so that a change happens for it too.
    ChooseType(c.type == Word ? Double : Word);
    ChooseType(c.type);
    EXPECT_EQ(laTypeData2->text(), c.description);
    // Only the width of edBin and the x of the button and label change with the type; y and
    // heights stay fixed.
    EXPECT_EQ(edBin->geometry(), QRect(19, 40, c.edBinWidth, 32));
    EXPECT_EQ(sbBinDec->geometry(), QRect(c.sbBinDecX, 44, 23, 23));
    EXPECT_EQ(laResult2_2->geometry(), QRect(c.laResult2_2X, 47, 177, 17));
}

INSTANTIATE_TEST_SUITE_P(
    Types, BitsTabLayout,
    ::testing::Values(
        LayoutCase{Word, kWordDescription, 147, 178, 217},
        LayoutCase{Integer,
                   QStringLiteral("целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)"), 280,
                   311, 350},
        LayoutCase{Single, QStringLiteral("число с плавающей запятой со знаком (4 байта)"), 280, 311, 350},
        LayoutCase{Double, QStringLiteral("число с плавающей запятой со знаком (8 байт)"), 552, 583, 622}),
    test_names::Printed{});

// The form's own sizes (width 167, x 198 and 234) hold until the first type change. Going to
// Integer and back then gives Word's own 147, 178 and 217, not the form's values.
TEST_F(BitsTab, FormLayoutStandsUntilFirstChange) {
    EXPECT_EQ(edBin->width(), 167);
    EXPECT_EQ(sbBinDec->x(), 198);
    EXPECT_EQ(laResult2_2->x(), 234);
    ChooseType(Integer);
    ChooseType(Word);
    EXPECT_EQ(edBin->width(), 147);
    EXPECT_EQ(sbBinDec->x(), 178);
    EXPECT_EQ(laResult2_2->x(), 217);
}

// The Double result placed at X 622 would reach past the window for its
// longest text: the label moves left just enough, never over the arrow
// button and without a smaller font; a text that fits gives the type's own
// place back, and so does a change of type.
TEST_F(BitsTab, LongestDoubleResultMovesLeftOnlyAsFarAsItNeeds) {
    ChooseType(Double);
    // The 64 bits are a sign bit of 1, ten zeros and a 1 (the eleven exponent bits), and 52 zero
    // fraction bits, which the bits tab shows as the longest result tried here.
    const QString minusDblMin = u'1' + QString(10, u'0') + u'1' + QString(52, u'0');
    TypeBits(minusDblMin);
    Click(sbBinDec);
    ASSERT_EQ(laResult2_2->text(), "-2.2250738585072014E-308");
    const auto* box = w.Find<QGroupBox>("gbBin");
    // need is the pixel advance of the result in the label's own font. The label must be at least
    // that wide and must end inside gbBin.
    const qreal need = QFontMetricsF(laResult2_2->font()).horizontalAdvance(laResult2_2->text());
    EXPECT_GE(laResult2_2->width(), need);
    EXPECT_LT(laResult2_2->geometry().right(), box->width());
    EXPECT_LT(laResult2_2->x(), 622);
    // The moved label must still start right of the arrow button's right edge, and the font must
    // keep the field's pixel size.
    EXPECT_GT(laResult2_2->x(), sbBinDec->geometry().right());
    EXPECT_EQ(QFontInfo(laResult2_2->font()).pixelSize(), QFontInfo(edBin->font()).pixelSize());

    // Select-all followed by a real Delete clears the field through the key handling, as a user
    // would.
    edBin->selectAll();
    Press(edBin, Qt::Key_Delete);
    TypeBits(QStringLiteral("0011111111110000") + QString(48, u'0'));  // 1.0
    Click(sbBinDec);
    ASSERT_EQ(laResult2_2->text(), "1");
    EXPECT_EQ(laResult2_2->geometry(), QRect(622, 47, 177, 17));

    edBin->selectAll();
    Press(edBin, Qt::Key_Delete);
    TypeBits(minusDblMin);
    Click(sbBinDec);
    // The label has just been moved left by the long result; a type change must put it back at
    // Word's 217.
    ChooseType(Word);
    EXPECT_EQ(laResult2_2->geometry(), QRect(217, 47, 177, 17));
}

// A decimal text wider than its field is drawn in a smaller font, so that
// the whole number stays in view; a text that fits gets the field's font back.
TEST_F(BitsTab, LongNumberInTheDecimalFieldTakesASmallerFont) {
    ChooseType(Double);
    const QFont own = edDigit2->font();
    const QString number = QStringLiteral("-2.2250738585072014E-308");
    // The 6 pixels allow for the field's frame. The number must be too wide for the field's own
    // font, or the test proves nothing.
    ASSERT_GT(QFontMetricsF(own).horizontalAdvance(number), edDigit2->width() - 6);  // too wide in its own font
    Type(edDigit2, number);
    EXPECT_LT(QFontInfo(edDigit2->font()).pixelSize(), QFontInfo(own).pixelSize());
    EXPECT_LT(QFontMetricsF(edDigit2->font()).horizontalAdvance(number), edDigit2->width() - 6);
    edDigit2->selectAll();
    Press(edDigit2, Qt::Key_Delete);
    Type(edDigit2, QStringLiteral("1.5"));
    // Once a text fits again, the whole font must equal the field's own, not just its size.
    EXPECT_EQ(edDigit2->font(), own);
}

TEST_F(BitsTab, TypeChangeClearsTheFourTexts) {
    ChooseType(Integer);
    Type(edDigit2, QStringLiteral("-5"));
    Click(sbDecBin);
    // Thirty-two ones are a valid Integer field, so all four texts are filled before the change.
    TypeBits(Bits(Repeat('1', 32)));
    Click(sbBinDec);
    for (const QString& t : TabTexts()) ASSERT_FALSE(t.isEmpty());

    ChooseType(Single);
    for (const QString& t : TabTexts()) EXPECT_TRUE(t.isEmpty());
    // Clearing on a type change must show no dialog.
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// ------------------------------------------------------------ decimal to bits

struct DecCase {
    TType type;
    QString typed;
    QString expected;
};
void PrintTo(const DecCase& c, std::ostream* os) { *os << TypeName(c.type) << " \"" << c.typed.toStdString() << '"'; }

class BitsTabDecToBin : public BitsTab, public ::testing::WithParamInterface<DecCase> {};

TEST_P(BitsTabDecToBin, WritesResultForm) {
    const DecCase& c = GetParam();
    // The other direction's texts are left alone.
    ChooseType(c.type);
    // The other direction's texts are set directly and must come through the conversion untouched.
    edBin->setText(QStringLiteral("101"));
    laResult2_2->setText(QStringLiteral("keep"));
    Type(edDigit2, c.typed);
    Click(sbDecBin);
    // Each group of eight is followed by a space, the last one included: Word 4660 is 0x1234,
    // giving "00010010 00110100 ".
    EXPECT_EQ(laResult1_2->text(), c.expected);
    EXPECT_EQ(edDigit2->text(), c.typed);
    EXPECT_EQ(edBin->text(), QStringLiteral("101"));
    EXPECT_EQ(laResult2_2->text(), QStringLiteral("keep"));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// Integer is written in two's complement: -1 gives all ones, -2147483648 only the sign bit.
INSTANTIATE_TEST_SUITE_P(
    WordAndInteger, BitsTabDecToBin,
    ::testing::Values(
        DecCase{Word, QStringLiteral("4660"), QStringLiteral("00010010 00110100 ")},
        DecCase{Word, QStringLiteral("0"), QStringLiteral("00000000 00000000 ")},
        DecCase{Word, QStringLiteral("65535"), QStringLiteral("11111111 11111111 ")},
        DecCase{Integer, QStringLiteral("-1"), QStringLiteral("11111111 11111111 11111111 11111111 ")},
        DecCase{Integer, QStringLiteral("-2147483648"), QStringLiteral("10000000 00000000 00000000 00000000 ")},
        DecCase{Integer, QStringLiteral("2147483647"), QStringLiteral("01111111 11111111 11111111 11111111 ")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

// Single takes "," as the point, keeps the sign of "-0", rounds "1E-45" to the last bit, and
// writes 3.4028235e38 as the largest finite pattern.
INSTANTIATE_TEST_SUITE_P(
    Single, BitsTabDecToBin,
    ::testing::Values(
        DecCase{Single, QStringLiteral("1"), QStringLiteral("00111111 10000000 00000000 00000000 ")},
        DecCase{Single, QStringLiteral("-2,5"), QStringLiteral("11000000 00100000 00000000 00000000 ")},
        DecCase{Single, QStringLiteral("-0"), QStringLiteral("10000000 00000000 00000000 00000000 ")},
        DecCase{Single, QStringLiteral("1E-45"), QStringLiteral("00000000 00000000 00000000 00000001 ")},
        DecCase{Single, QStringLiteral("3.4028235e38"), QStringLiteral("01111111 01111111 11111111 11111111 ")},
        // 0.1 rounds directly to the nearest Single.
        DecCase{Single, QStringLiteral("0.1"), QStringLiteral("00111101 11001100 11001100 11001101 ")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

// Double accepts the ends of its range: "5E-324" is the last bit alone and
// "1.7976931348623157E308" the largest finite pattern. 0.1 ends in ...1010 after rounding.
INSTANTIATE_TEST_SUITE_P(
    Double, BitsTabDecToBin,
    ::testing::Values(
        DecCase{Double, QStringLiteral("1"),
                QStringLiteral("00111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000 ")},
        DecCase{Double, QStringLiteral("-2.5"),
                QStringLiteral("11000000 00000100 00000000 00000000 00000000 00000000 00000000 00000000 ")},
        DecCase{Double, QStringLiteral("-0"),
                QStringLiteral("10000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 ")},
        DecCase{Double, QStringLiteral("5E-324"),
                QStringLiteral("00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000001 ")},
        DecCase{Double, QStringLiteral("1.7976931348623157E308"),
                QStringLiteral("01111111 11101111 11111111 11111111 11111111 11111111 11111111 11111111 ")},
        DecCase{Double, QStringLiteral("0.1"),
                QStringLiteral("00111111 10111001 10011001 10011001 10011001 10011001 10011001 10011010 ")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

struct DecMessageCase {
    TType type;
    QString text;  // set as if pasted, since the filter would not let all of it be typed
    QString message;
};
void PrintTo(const DecMessageCase& c, std::ostream* os) { *os << TypeName(c.type) << " \"" << c.text.toStdString() << '"'; }

class BitsTabDecMessages : public BitsTab, public ::testing::WithParamInterface<DecMessageCase> {};

TEST_P(BitsTabDecMessages, ShowsMessageAndKeepsResult) {
    const DecMessageCase& c = GetParam();
    ChooseType(c.type);
    // The old result must survive a refused text.
    laResult1_2->setText(QStringLiteral("old"));
    edDigit2->setText(c.text);
    Click(sbDecBin);
    // Exactly one message with this text is expected, and no exception display.
    EXPECT_EQ(rec.Messages(), std::vector<QString>{c.message});
    EXPECT_TRUE(rec.Exceptions().empty());
    EXPECT_EQ(laResult1_2->text(), QStringLiteral("old"));
    EXPECT_EQ(edDigit2->text(), c.text);
}

// Empty text gets the same message for every type. Word is refused on both sides of 0..65535.
// Single and Double tell badly formed texts ("1-2", a lone "-", two points, "E5" without digits)
// from ones beyond the range (1E39 and -3.5e38 for Single, 1E309 for Double).
INSTANTIATE_TEST_SUITE_P(
    AllTypes, BitsTabDecMessages,
    ::testing::Values(
        DecMessageCase{Word, QString(), QStringLiteral("Введите число!")},
        DecMessageCase{Integer, QString(), QStringLiteral("Введите число!")},
        DecMessageCase{Single, QString(), QStringLiteral("Введите число!")},
        DecMessageCase{Double, QString(), QStringLiteral("Введите число!")},
        DecMessageCase{Word, QStringLiteral("65536"), QStringLiteral("Число типа Word должно быть в диапазоне 0..65535")},
        DecMessageCase{Word, QStringLiteral("-1"), QStringLiteral("Число типа Word должно быть в диапазоне 0..65535")},
        DecMessageCase{Single, QStringLiteral("1-2"), QStringLiteral("Ошибка ввода. Введите число.")},
        DecMessageCase{Single, QStringLiteral("-"), QStringLiteral("Ошибка ввода. Введите число.")},
        DecMessageCase{Single, QStringLiteral("1E39"), QStringLiteral("Число вне диапазона типа Single")},
        DecMessageCase{Single, QStringLiteral("-3.5e38"), QStringLiteral("Число вне диапазона типа Single")},
        DecMessageCase{Double, QStringLiteral("1,2.3"), QStringLiteral("Ошибка ввода. Введите число.")},
        DecMessageCase{Double, QStringLiteral("E5"), QStringLiteral("Ошибка ввода. Введите число.")},
        DecMessageCase{Double, QStringLiteral("1E309"), QStringLiteral("Число вне диапазона типа Double")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.text.toStdString());
    }});

// Integer texts that fail to convert reach the exception display rather than a message box.
// 2147483648 is one past the top, and "-" is a sign alone.
TEST_F(BitsTab, IntegerTextThatDoesNotConvertEndsInExceptionDisplay) {
    for (const QString& text : {QStringLiteral("2147483648"), QStringLiteral("-")}) {
        SCOPED_TRACE(text.toStdString());
        ChooseType(Word);
        // Going through Word makes a real type change each round, which clears the texts left by
        // the round before.
        ChooseType(Integer);
        laResult1_2->setText(QStringLiteral("old"));
        Type(edDigit2, text);
        // Boxes from earlier rounds are cleared, so only this click's display is counted.
        rec.dialogs.boxes.clear();
        Click(sbDecBin);
        const auto shown = rec.Exceptions();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].contains(text));
        EXPECT_TRUE(rec.Messages().empty());
        EXPECT_EQ(laResult1_2->text(), QStringLiteral("old"));
    }
}

// ------------------------------------------------------------ key filter of edDigit2

struct FilterCase {
    TType type;
    QString typed;
    QString kept;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << TypeName(c.type) << " \"" << c.typed.toStdString() << '"'; }

class BitsTabDigitFilter : public BitsTab, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(BitsTabDigitFilter, KeepsOnlyTheTypesCharacters) {
    const FilterCase& c = GetParam();
    ChooseType(c.type);
    Type(edDigit2, c.typed);
    EXPECT_EQ(edDigit2->text(), c.kept);
    // Backspace passes the filter and removes the last kept character.
    Press(edDigit2, Qt::Key_Backspace);
    EXPECT_EQ(edDigit2->text(), c.kept.chopped(1));
}

// Word keeps only digits and Integer also keeps "-". Single and Double keep digits, "-", ",", "."
// and both "E" and "e", but drop "+", spaces and other letters, so "-1a,2x.3E+4e " leaves
// "-1,2.3E4e".
INSTANTIATE_TEST_SUITE_P(
    Types, BitsTabDigitFilter,
    ::testing::Values(FilterCase{Word, QStringLiteral("1-2a,3.E4 "), QStringLiteral("1234")},
                      FilterCase{Integer, QStringLiteral("-1a2,3.E4 "), QStringLiteral("-1234")},
                      FilterCase{Single, QStringLiteral("-1a,2x.3E+4e "), QStringLiteral("-1,2.3E4e")},
                      FilterCase{Double, QStringLiteral("-1a,2x.3E+4e "), QStringLiteral("-1,2.3E4e")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

// ------------------------------------------------------------ bits to decimal

struct BinCase {
    TType type;
    QString typed;
    QString field;  // edBin after the conversion
    QString result;
};
void PrintTo(const BinCase& c, std::ostream* os) { *os << TypeName(c.type) << " \"" << c.typed.toStdString() << '"'; }

class BitsTabBinToDec : public BitsTab, public ::testing::WithParamInterface<BinCase> {};

// The decimal direction's texts are set directly and must be left alone, while edBin is rewritten
// in groups of eight with no trailing space.
TEST_P(BitsTabBinToDec, ReadsBitsAndRewritesField) {
    const BinCase& c = GetParam();
    ChooseType(c.type);
    edDigit2->setText(QStringLiteral("7"));
    laResult1_2->setText(QStringLiteral("keep"));
    TypeBits(c.typed);
    Click(sbBinDec);
    EXPECT_EQ(laResult2_2->text(), c.result);
    EXPECT_EQ(edBin->text(), c.field);
    EXPECT_EQ(edDigit2->text(), QStringLiteral("7"));
    EXPECT_EQ(laResult1_2->text(), QStringLiteral("keep"));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// Spaces in the typed bits are regrouped away. Word reads the high bit unsigned (32768), while
// Integer reads 32 bits in two's complement.
INSTANTIATE_TEST_SUITE_P(
    WordAndInteger, BitsTabBinToDec,
    ::testing::Values(
        BinCase{Word, QStringLiteral("1111 1111 1111 1111"), QStringLiteral("11111111 11111111"),
                QStringLiteral("65535")},
        BinCase{Word, QStringLiteral("0001001000110100"), QStringLiteral("00010010 00110100"), QStringLiteral("4660")},
        BinCase{Word, QStringLiteral("1000000000000000"), QStringLiteral("10000000 00000000"), QStringLiteral("32768")},
        BinCase{Integer, QStringLiteral("1 000 0000") + Bits(Repeat('0', 24)),
                QStringLiteral("10000000 00000000 00000000 00000000"), QStringLiteral("-2147483648")},
        BinCase{Integer, Bits(Repeat('1', 32)), QStringLiteral("11111111 11111111 11111111 11111111"),
                QStringLiteral("-1")},
        BinCase{Integer, QStringLiteral("0") + Bits(Repeat('1', 31)),
                QStringLiteral("01111111 11111111 11111111 11111111"), QStringLiteral("2147483647")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

// With all exponent bits set, a zero fraction gives INF or -INF, and any non-zero fraction gives
// NAN whatever the sign bit. The smallest patterns give 1E-45 and 5E-324.
INSTANTIATE_TEST_SUITE_P(
    SingleAndDouble, BitsTabBinToDec,
    ::testing::Values(
        BinCase{Single, QStringLiteral("00111111100000000000000000000000"),
                QStringLiteral("00111111 10000000 00000000 00000000"), QStringLiteral("1")},
        BinCase{Single, QStringLiteral("11000000001000000000000000000000"),
                QStringLiteral("11000000 00100000 00000000 00000000"), QStringLiteral("-2.5")},
        BinCase{Single, QStringLiteral("01111111100000000000000000000000"),
                QStringLiteral("01111111 10000000 00000000 00000000"), QStringLiteral("INF")},
        BinCase{Single, QStringLiteral("11111111100000000000000000000000"),
                QStringLiteral("11111111 10000000 00000000 00000000"), QStringLiteral("-INF")},
        BinCase{Single, QStringLiteral("11111111110000000000000000000001"),
                QStringLiteral("11111111 11000000 00000000 00000001"), QStringLiteral("NAN")},
        BinCase{Single, QStringLiteral("00000000000000000000000000000001"),
                QStringLiteral("00000000 00000000 00000000 00000001"), QStringLiteral("1E-45")},
        BinCase{Single, QStringLiteral("01111111011111111111111111111111"),
                QStringLiteral("01111111 01111111 11111111 11111111"), QStringLiteral("3.4028235E38")},
        BinCase{Double, QStringLiteral("0011111111110000") + Bits(Repeat('0', 48)),
                QStringLiteral("00111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000"),
                QStringLiteral("1")},
        BinCase{Double, QStringLiteral("0111111111110000") + Bits(Repeat('0', 48)),
                QStringLiteral("01111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000"),
                QStringLiteral("INF")},
        BinCase{Double, QStringLiteral("1111111111110000") + Bits(Repeat('0', 48)),
                QStringLiteral("11111111 11110000 00000000 00000000 00000000 00000000 00000000 00000000"),
                QStringLiteral("-INF")},
        BinCase{Double, QStringLiteral("0111111111111000") + Bits(Repeat('0', 48)),
                QStringLiteral("01111111 11111000 00000000 00000000 00000000 00000000 00000000 00000000"),
                QStringLiteral("NAN")},
        BinCase{Double, Bits(Repeat('0', 63)) + QStringLiteral("1"),
                QStringLiteral("00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000001"),
                QStringLiteral("5E-324")},
        BinCase{Double, QStringLiteral("0111111111101111") + Bits(Repeat('1', 48)),
                QStringLiteral("01111111 11101111 11111111 11111111 11111111 11111111 11111111 11111111"),
                QStringLiteral("1.7976931348623157E308")}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.typed.toStdString());
    }});

// Negative zero keeps its sign through the bit field and back: the result of
// the bits is written exactly as the memory-bytes tab writes the same bytes.
TEST_F(BitsTab, FloatResultsMatchTheBytesTab) {
    // Each case holds one value twice: bytes lowest first for the bytes tab, and bits highest
    // first here. For example, "00 00 00 80" read highest first is 80 00 00 00, a 1 followed by 31
    // zeros.
    const struct {
        TType type;
        QString bytes;  // lowest byte first
        QString bits;   // highest bit first
    } cases[] = {
        {Single, QStringLiteral("00 00 00 80"), QStringLiteral("1") + Bits(Repeat('0', 31))},
        {Single, QStringLiteral("CD CC CC 3D"), QStringLiteral("00111101110011001100110011001101")},
        {Single, QStringLiteral("01 00 80 7F"), QStringLiteral("01111111100000000000000000000001")},
        {Double, QStringLiteral("00 00 00 00 00 00 00 80"), QStringLiteral("1") + Bits(Repeat('0', 63))},
        {Double, QStringLiteral("9A 99 99 99 99 99 B9 3F"),
         QStringLiteral("0011111110111001100110011001100110011001100110011001100110011010")},
    };
    auto* cbTypeData1 = w.Find<QComboBox>("cbTypeData1");
    auto* edBytes = w.Find<QLineEdit>("edBytes");
    auto* sbBytesDec = w.Find<QToolButton>("sbBytesDec");
    auto* laResult3_1 = w.Find<QLabel>("laResult3_1");
    ASSERT_TRUE(cbTypeData1 && edBytes && sbBytesDec && laResult3_1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits.toStdString());
        ShowTab(tabs, 0);
        Choose(cbTypeData1, c.type == Single ? 0 : 2);  // a change happens every time
        Choose(cbTypeData1, c.type);
        Type(edBytes, c.bytes);
        Click(sbBytesDec);
        ShowTab(tabs, 1);
        ChooseType(c.type == Single ? Word : Integer);
        // The type is changed away and back, so that a change clears the tab before each case.
        ChooseType(c.type);
        TypeBits(c.bits);
        Click(sbBinDec);
        EXPECT_FALSE(laResult2_2->text().isEmpty());
        // The check against empty keeps two empty labels from passing as equal.
        EXPECT_EQ(laResult2_2->text(), laResult3_1->text());
    }
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

struct CountCase {
    TType type;
    QString bits;  // pasted, so that more than the cap can be tried
    QString message;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << TypeName(c.type) << " \"" << c.bits.toStdString() << '"'; }

class BitsTabBitCount : public BitsTab, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BitsTabBitCount, WrongCountShowsMessageAndKeepsTexts) {
    const CountCase& c = GetParam();
    ChooseType(c.type);
    // The bits are pasted through MenuItem1 rather than typed, so counts above the cap, and fields
    // of spaces only, reach the conversion.
    rec.clipboard.content = c.bits;
    w->MenuItem1->trigger();
    ASSERT_EQ(edBin->text(), c.bits);
    laResult2_2->setText(QStringLiteral("old"));
    Click(sbBinDec);
    EXPECT_EQ(rec.Messages(), std::vector<QString>{c.message});
    // A wrong count leaves the field as pasted and the old result in place.
    EXPECT_EQ(edBin->text(), c.bits);
    EXPECT_EQ(laResult2_2->text(), QStringLiteral("old"));
}

const QString k16 = QStringLiteral("Ошибка ввода. Введите 16 бит.");
const QString k32 = QStringLiteral("Ошибка ввода. Введите 32 бита.");
const QString k64 = QStringLiteral("Ошибка ввода. Введите 64 бита.");

// Each type is tried one bit short, one bit over, and far off. Spaces are not counted: "1111 1111
// " plus 25 zeros is 33 bits, and "   " is none.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, BitsTabBitCount,
    ::testing::Values(CountCase{Word, Bits(Repeat('1', 15)), k16}, CountCase{Word, Bits(Repeat('1', 17)), k16},
                      CountCase{Word, Bits(Repeat('1', 40)), k16}, CountCase{Word, QStringLiteral("   "), k16},
                      CountCase{Integer, Bits(Repeat('0', 31)), k32},
                      CountCase{Integer, QStringLiteral("1111 1111 ") + Bits(Repeat('0', 25)), k32},
                      CountCase{Single, Bits(Repeat('0', 31)), k32}, CountCase{Single, Bits(Repeat('0', 33)), k32},
                      CountCase{Single, Bits(Repeat('0', 16)), k32}, CountCase{Double, Bits(Repeat('1', 63)), k64},
                      CountCase{Double, Bits(Repeat('1', 65)), k64}, CountCase{Double, Bits(Repeat('1', 32)), k64}),
    test_names::Named{[](const auto& c) {
        return std::string(TypeName(c.type)) + "_" + test_names::Spelled(c.bits.toStdString());
    }});

TEST_F(BitsTab, EmptyBitFieldGetsCountMessageOfEachType) {
    // The messages are indexed by TType: Word wants 16 bits, Integer and Single 32, Double 64.
    const QString expected[] = {k16, k32, k32, k64};
    for (int t = Word; t <= Double; ++t) {
        ChooseType(static_cast<TType>(t));
        rec.dialogs.boxes.clear();
        Click(sbBinDec);
        EXPECT_EQ(rec.Messages(), std::vector<QString>{expected[t]}) << t;
    }
}

// Return in either field must neither convert nor show a dialog; conversions run only from the
// arrow buttons.
TEST_F(BitsTab, EnterStartsNoConversion) {
    ChooseType(Integer);
    Type(edDigit2, QStringLiteral("5"));
    Press(edDigit2, Qt::Key_Return);
    TypeBits(Bits(Repeat('1', 32)));
    Press(edBin, Qt::Key_Return);
    EXPECT_TRUE(laResult1_2->text().isEmpty());
    EXPECT_TRUE(laResult2_2->text().isEmpty());
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// ------------------------------------------------------------ typing bits

struct CaretCase {
    const char* what;
    QString typed;      // typed into the empty field first
    int placeCaret;     // -1: leave it where typing left it
    Qt::Key key;        // then this key is pressed and released
    QString field;
    int caret;
};
void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.what; }

class BitsTabCaret : public BitsTab, public ::testing::WithParamInterface<CaretCase> {};

// Double is used so that its cap of 64 bits is never reached here. After typing, the caret may be
// set directly, as a click would; then one key press and release regroups the field and places the
// caret.
TEST_P(BitsTabCaret, RegroupsOnKeyRelease) {
    const CaretCase& c = GetParam();
    ChooseType(Double);
    TypeBits(c.typed);
    if (c.placeCaret >= 0) edBin->setCursorPosition(c.placeCaret);  // as a mouse click would
    Press(edBin, c.key);
    EXPECT_EQ(edBin->text(), c.field);
    EXPECT_EQ(edBin->cursorPosition(), c.caret);
}

// "deleting the third bit": the caret is at 3 and Backspace removes the bit at index 2. The 15
// bits left regroup to "11111110 0000000", with the caret at 2.
INSTANTIATE_TEST_SUITE_P(
    Examples, BitsTabCaret,
    ::testing::Values(
        CaretCase{"ninth bit after a full group", QStringLiteral("00000000"), -1, Qt::Key_1,
                  QStringLiteral("00000000 1"), 10},
        CaretCase{"caret behind a group space goes in front of it", QStringLiteral("1111111100000000"), 9,
                  Qt::Key_Shift, QStringLiteral("11111111 00000000"), 8},
        CaretCase{"right arrow does not pass a group space", QStringLiteral("1111111100000000"), 8, Qt::Key_Right,
                  QStringLiteral("11111111 00000000"), 8},
        CaretCase{"left arrow passes it", QStringLiteral("1111111100000000"), 10, Qt::Key_Left,
                  QStringLiteral("11111111 00000000"), 8},
        CaretCase{"deleting the third bit shifts the groups", QStringLiteral("1111111100000000"), 3,
                  Qt::Key_Backspace, QStringLiteral("11111110 0000000"), 2},
        CaretCase{"Delete shifts them too", QStringLiteral("1111111100000000"), 2, Qt::Key_Delete,
                  QStringLiteral("11111110 0000000"), 2},
        CaretCase{"a bit typed in front of a group space", QStringLiteral("1111111100000000"), 8, Qt::Key_0,
                  QStringLiteral("11111111 00000000 0"), 10},
        CaretCase{"a bit typed at the start", QStringLiteral("1111111100000000"), 0, Qt::Key_0,
                  QStringLiteral("01111111 10000000 0"), 1},
        CaretCase{"a space typed goes at the release", QStringLiteral("1010"), 2, Qt::Key_Space,
                  QStringLiteral("1010"), 2},
        CaretCase{"a letter is not typed", QStringLiteral("1010"), -1, Qt::Key_A, QStringLiteral("1010"), 4},
        CaretCase{"a digit other than 0 and 1 is not typed", QStringLiteral("1010"), -1, Qt::Key_2,
                  QStringLiteral("1010"), 4},
        CaretCase{"backspace over the last bit of a group", QStringLiteral("000000001"), -1, Qt::Key_Backspace,
                  QStringLiteral("00000000"), 8},
        CaretCase{"Home", QStringLiteral("111111110"), -1, Qt::Key_Home, QStringLiteral("11111111 0"), 0},
        CaretCase{"End", QStringLiteral("111111110"), 0, Qt::Key_End, QStringLiteral("11111111 0"), 10}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so every other character of
        // the description becomes "_".
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Bits typed one by one with spaces in between end in groups of eight, the
// caret always behind the last bit typed.
TEST_F(BitsTab, TypingKeepsFieldFormAndCaretAtTheEnd) {
    ChooseType(Double);
    QString bits;
    for (int i = 1; i <= 20; ++i) {
        // The bits follow the pattern 1, 1, 0, and two spaces typed after every fifth bit must
        // vanish again.
        const QString bit = i % 3 ? QStringLiteral("1") : QStringLiteral("0");
        TypeBits(bit);
        if (i % 5 == 0) TypeBits(QStringLiteral("  "));
        bits += bit;
        QString grouped;
        // The expected field is rebuilt in each round from the bits so far, with a space before
        // every eighth.
        for (int k = 0; k < bits.size(); ++k) grouped += (k && k % 8 == 0 ? QStringLiteral(" ") : QString()) + bits[k];
        ASSERT_EQ(edBin->text(), grouped) << i;
        ASSERT_EQ(edBin->cursorPosition(), grouped.size()) << i;
    }
}

// A key release that leaves text and caret as they are keeps a selection, so
// the usual keyboard selection works in the bit field.
TEST_F(BitsTab, KeyboardSelectionSurvivesTheKeyRelease) {
    ChooseType(Double);
    TypeBits(Bits(Repeat('1', 20)));
    edBin->setFocus();
    // Ctrl+A as the desktop delivers it: the control character, not "a".
    QTest::sendKeyEvent(QTest::Click, edBin, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(edBin->selectedText(), edBin->text());
    Press(edBin, Qt::Key_Backspace);
    EXPECT_TRUE(edBin->text().isEmpty());

    TypeBits(Bits(Repeat('1', 12)));
    // The 12 bits show as "11111111 1111". With the caret at 3, Shift+End selects the remaining
    // "11111 1111", and typing 0 replaces it, leaving "1110" with the caret at 4.
    edBin->setCursorPosition(3);
    QTest::keyClick(edBin, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(edBin->selectedText(), QStringLiteral("11111 1111"));
    TypeBits(QStringLiteral("0"));
    EXPECT_EQ(edBin->text(), QStringLiteral("1110"));
    EXPECT_EQ(edBin->cursorPosition(), 4);
}

// ------------------------------------------------------------ cap

struct CapCase {
    TType type;
    int cap;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << TypeName(c.type); }

class BitsTabCap : public BitsTab, public ::testing::WithParamInterface<CapCase> {};

TEST_P(BitsTabCap, StopsTypingAtTheCap) {
    const CapCase& c = GetParam();
    ChooseType(c.type);
    // Three bits beyond the cap are typed, and only the cap gets in.
    TypeBits(Bits(Repeat('1', c.cap + 3)));
    const QString full = edBin->text();
    EXPECT_EQ(full.count(QLatin1Char('1')), c.cap);
    // A full field has cap/8 groups with single spaces between them: 16 gives 16+2-1 = 17
    // characters and 64 gives 71.
    EXPECT_EQ(full.size(), c.cap + c.cap / 8 - 1);

    // Neither bits nor spaces get in, wherever the caret stands.
    for (int at : {0, 4, int(full.size())}) {
        edBin->setCursorPosition(at);
        // Bits and spaces are both tried at the start, in the middle and at the end of a full
        // field.
        TypeBits(QStringLiteral("0 1"));
        EXPECT_EQ(edBin->text(), full);
    }
    // A selection cannot be typed over at the cap.
    edBin->selectAll();
    TypeBits(QStringLiteral("0"));
    EXPECT_EQ(edBin->text(), full);

    // The deleting keys still work.
    edBin->setCursorPosition(full.size());
    // Backspace frees one place and the 0 typed then fills it. So cap-1 ones remain, and Delete at
    // the start then leaves cap-2.
    Press(edBin, Qt::Key_Backspace);
    EXPECT_EQ(edBin->text().count(QLatin1Char('1')), c.cap - 1);
    TypeBits(QStringLiteral("0"));
    EXPECT_EQ(edBin->text().count(QLatin1Char('1')), c.cap - 1);
    EXPECT_TRUE(edBin->text().endsWith(QLatin1Char('0')));
    edBin->setCursorPosition(0);
    Press(edBin, Qt::Key_Delete);
    EXPECT_EQ(edBin->text().count(QLatin1Char('1')), c.cap - 2);
}

INSTANTIATE_TEST_SUITE_P(Types, BitsTabCap,
                         ::testing::Values(CapCase{Word, 16}, CapCase{Integer, 32}, CapCase{Single, 32},
                                           CapCase{Double, 64}),
                         test_names::Printed{});

// Spaces do not count towards the cap: typed below it they go again.
TEST_F(BitsTab, SpacesBelowTheCapAreTypedAndRemoved) {
    // The type is still Word, so the cap is 16. The three spaces go in below the cap and are
    // removed again, with the caret kept at 3. The 0 typed there makes 16 bits: "111" + "0" +
    // twelve ones, grouped to "11101111 11111111", with the caret at 4.
    TypeBits(Bits(Repeat('1', 15)));
    edBin->setCursorPosition(3);
    TypeBits(QStringLiteral("   "));
    EXPECT_EQ(edBin->text(), QStringLiteral("11111111 1111111"));
    EXPECT_EQ(edBin->cursorPosition(), 3);
    TypeBits(QStringLiteral("0"));
    EXPECT_EQ(edBin->text(), QStringLiteral("11101111 11111111"));
    EXPECT_EQ(edBin->cursorPosition(), 4);
}

// ------------------------------------------------------------ paste

TEST_F(BitsTab, PasteOfBitsReplacesFieldAsIs) {
    TypeBits(QStringLiteral("111"));
    rec.clipboard.content = QStringLiteral("1010 1010");
    w->MenuItem1->trigger();
    // The paste puts the clipboard text in as it is, spaces included, and shows no dialog.
    EXPECT_EQ(edBin->text(), QStringLiteral("1010 1010"));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
    // The next key release regroups it.
    Press(edBin, Qt::Key_End);
    // The release of End regroups the eight pasted bits into one group without spaces.
    EXPECT_EQ(edBin->text(), QStringLiteral("10101010"));
}

TEST_F(BitsTab, PasteOfMoreBitsThanTheCapIsTaken) {
    const QString forty = Bits(Repeat('1', 40));
    rec.clipboard.content = forty;
    w->MenuItem1->trigger();
    // A paste is not held to the cap: all 40 bits go in. The Word conversion then refuses them
    // with the 16-bit message and leaves the result empty.
    EXPECT_EQ(edBin->text(), forty);
    Click(sbBinDec);
    EXPECT_EQ(rec.Messages(), std::vector<QString>{k16});
    EXPECT_TRUE(laResult2_2->text().isEmpty());
}

TEST_F(BitsTab, PasteOfOtherTextShowsMessage) {
    // Non-bit characters, line ends and a tab each make the paste refuse the text with one message
    // and leave the field as it was.
    for (const QString& text : {QStringLiteral("10102"), QStringLiteral("1010\n"), QStringLiteral("1010\r\n"),
                               QStringLiteral("abc"), QStringLiteral("\t01")}) {
        SCOPED_TRACE(text.toStdString());
        edBin->setText(QStringLiteral("11"));
        rec.dialogs.boxes.clear();
        rec.clipboard.content = text;
        w->MenuItem1->trigger();
        EXPECT_EQ(rec.Messages(), std::vector<QString>{QStringLiteral("В буфере не двоичный код.")});
        EXPECT_EQ(edBin->text(), QStringLiteral("11"));
    }
}

TEST_F(BitsTab, PasteWithoutTextChangesNothing) {
    TypeBits(QStringLiteral("101"));
    // Both no text (nullopt) and an empty text leave the field unchanged without a dialog.
    rec.clipboard.content = std::nullopt;  // empty, or an image
    w->MenuItem1->trigger();
    EXPECT_EQ(edBin->text(), QStringLiteral("101"));
    rec.clipboard.content = QString();
    w->MenuItem1->trigger();
    EXPECT_EQ(edBin->text(), QStringLiteral("101"));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

TEST_F(BitsTab, PasteWithoutClipboardServiceChangesNothing) {
    TypeBits(QStringLiteral("101"));
    // SetClipboardService returns the service it replaces, which is put back right after the paste
    // so that the rest of the test uses it again.
    auto saved = platform::SetClipboardService(nullptr);
    w->MenuItem1->trigger();
    platform::SetClipboardService(saved);
    EXPECT_EQ(edBin->text(), QStringLiteral("101"));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// ------------------------------------------------------------ the rest of the window

// Texts and choices of every entry field, label and combo box outside the tab.
std::map<QString, QString> OutsideTexts(TfmZerbicLinux& form, QWidget* panel) {
    std::map<QString, QString> texts;
    // Only widgets that are neither the panel nor inside it count as outside.
    auto outside = [&](QWidget* widget) { return widget != panel && !panel->isAncestorOf(widget); };
    for (auto* e : form.findChildren<QLineEdit*>())
        if (outside(e)) texts[e->objectName() + QStringLiteral(":") + QString::number(quintptr(e))] = e->text();
    for (auto* l : form.findChildren<QLabel*>())
        if (outside(l)) texts[l->objectName() + QStringLiteral(":") + QString::number(quintptr(l))] = l->text();
    for (auto* c : form.findChildren<QComboBox*>())
        if (outside(c)) texts[c->objectName()] = QString::number(c->currentIndex()) + c->currentText();
    return texts;
}

TEST_F(BitsTab, NothingOutsideTheTabChanges) {
    auto* panel2 = w.Find<QWidget>("Panel2");
    ASSERT_NE(panel2, nullptr);
    // Some texts on the first tab to watch.
    ShowTab(tabs, 0);
    // The first tab gets texts of its own, so that a stray change there would show in the
    // snapshot.
    Type(w.Find<QLineEdit>("edDigit1"), QStringLiteral("4660"));
    Click(w.Find<QToolButton>("sbDecBytes"));
    Type(w.Find<QLineEdit>("edBytes"), QStringLiteral("34 12"));
    ShowTab(tabs, 1);
    const auto before = OutsideTexts(*w, panel2);
    const bool aboutVisible = w.Find<QWidget>("loAbout")->isVisible();

    for (int t = Word; t <= Double; ++t) {
        ChooseType(static_cast<TType>(t));
        Type(edDigit2, QStringLiteral("12"));
        Click(sbDecBin);
        // Seventy ones run past every cap. After them come two conversions, a good paste and a
        // refused paste, with each step tried for every type.
        TypeBits(Bits(Repeat('1', 70)));
        Click(sbBinDec);
        Click(sbBinDec);
        rec.clipboard.content = QStringLiteral("101");
        w->MenuItem1->trigger();
        rec.clipboard.content = QStringLiteral("x");
        w->MenuItem1->trigger();
        Click(sbBinDec);
    }
    EXPECT_EQ(OutsideTexts(*w, panel2), before);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(w.Find<QWidget>("loAbout")->isVisible(), aboutVisible);
    // Pasting only reads the clipboard, so nothing may have been written to it.
    EXPECT_TRUE(rec.clipboard.writes.empty());
}

TEST_F(BitsTab, SwitchingTabsKeepsTheTexts) {
    ChooseType(Integer);
    Type(edDigit2, QStringLiteral("-7"));
    Click(sbDecBin);
    TypeBits(Bits(Repeat('0', 31)) + QStringLiteral("1"));
    Click(sbBinDec);
    const auto texts = TabTexts();
    // A round through tabs 2, 0 and back to 1 must leave the four texts and the chosen type as
    // they were.
    ShowTab(tabs, 2);
    ShowTab(tabs, 0);
    ShowTab(tabs, 1);
    EXPECT_EQ(TabTexts(), texts);
    EXPECT_EQ(cbTypeData2->currentIndex(), Integer);
}

}  // namespace
