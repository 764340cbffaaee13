// The memory-bytes tab driven as a user drives it: typing through the key
// filters, clicks on the arrow buttons, the messages and the exception display.
// The IEEE images of the Single and Double cases were checked with Python's
// struct module.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "Recorders.h"
#include "Window.h"
#include "TestNames.h"

using namespace testing_support;

namespace {

// The enumerator values double as the type combo box's item indices: Choose receives them as
// indices, the descriptions array in TypeChange is indexed by them, and
// SwitchingTabsKeepsEverything compares currentIndex() with Integer.
enum TType { Word = 0, Integer = 1, Single = 2, Double = 3 };

// Indexes the table by the enumerator value, so only the four TType values are valid arguments.
const char* NameOf(TType t) {
    static const char* const names[] = {"Word", "Integer", "Single", "Double"};
    return names[t];
}

// Both captions begin with a space, and the tests join them to the bytes with one more space. An
// expected label therefore reads "34 12", then two spaces, then the caption.
const QString kLow = QStringLiteral(" младший байт <---> старший байт");
const QString kHigh = QStringLiteral(" старший байт <---> младший байт");

// Pastes text into a field with Ctrl+V, which no key filter stops.
void Paste(QLineEdit* edit, const QString& text) {
    // Select-all before the paste makes the clipboard text replace the field's content rather than
    // be inserted at the cursor.
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

class BytesTab : public ::testing::Test {
protected:
    // Declared before w, so rec is constructed before the window and destroyed after it.
    TRecorders rec;
    TWindow w;

    // Select-all then Delete empties the field even when it holds a capped byte text. ByteFieldCap
    // shows that Delete still works at the cap while typing does not.
    void Clear(QLineEdit* edit) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    // Types the number (replacing what the field held) and clicks the arrow.
    void DecToBytes(const QString& number) {
        // Clearing first matters because Type adds to whatever the field already holds.
        Clear(w->edDigit1);
        Type(w->edDigit1, number);
        Click(w->sbDecBytes);
    }
    // The bytes-side twin of DecToBytes: it replaces the hex field's text and clicks the opposite
    // arrow.
    void BytesToDec(const QString& bytes) {
        Clear(w->edBytes);
        Type(w->edBytes, bytes);
        Click(w->sbBytesDec);
    }
    // The order is the low-first byte label, the high-first byte label, then the decimal result.
    // Comparing with std::vector<QString>(3) therefore means all three are empty.
    std::vector<QString> Results() const {
        return {w->laResult1_1->text(), w->laResult2_1->text(), w->laResult3_1->text()};
    }
};

// Pins the tab's untouched layout: the selected tab, the four type items with Word selected, empty
// fields and labels, the captions, and exact pixel geometries taken from the form.
TEST_F(BytesTab, StartState) {
    EXPECT_EQ(w->TabControl1->currentWidget(), w->TabItem1);
    ASSERT_EQ(w->cbTypeData1->count(), 4);
    const QStringList items{"Word", "Integer", "Single (Float)", "Double"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->cbTypeData1->itemText(i), items[i]);
    EXPECT_EQ(w->cbTypeData1->currentIndex(), 0);
    EXPECT_EQ(w->laTypeData1->text(), QStringLiteral("целое число без знака в диапазоне [0 : 65535] (2 байта)"));
    EXPECT_TRUE(w->edDigit1->text().isEmpty());
    EXPECT_TRUE(w->edBytes->text().isEmpty());
    // A vector of three default-constructed QStrings, so every result label must be empty.
    EXPECT_EQ(Results(), std::vector<QString>(3));
    EXPECT_EQ(w->gbTypeData1->title(), QStringLiteral("Выбор типа числа"));
    EXPECT_EQ(w->gbDigit1->title(), QStringLiteral("Dec ---> Bytes"));
    EXPECT_EQ(w->gbBytes->title(), QStringLiteral("Bytes ---> Dec"));
    EXPECT_EQ(w->laInputDigit1->text(), QStringLiteral("Введите число:"));
    EXPECT_EQ(w->laInputBytes->text(), QStringLiteral("Введите байты (Hex):"));
    EXPECT_EQ(w->laComment->text(), QStringLiteral("от младшего байта к старшему слева направо через пробел"));
    EXPECT_EQ(w->gbTypeData1->height(), 95);
    EXPECT_EQ(w->gbDigit1->height(), 122);
    EXPECT_EQ(w->gbBytes->height(), 95);
    EXPECT_EQ(w->edDigit1->geometry(), QRect(19, 41, 167, 32));
    EXPECT_EQ(w->sbDecBytes->geometry(), QRect(198, 45, 23, 23));
    EXPECT_EQ(w->laResult1_1->geometry(), QRect(231, 34, 400, 13));
    EXPECT_EQ(w->edBytes->geometry(), QRect(19, 40, 167, 32));
    EXPECT_EQ(w->laResult3_1->geometry(), QRect(231, 47, 163, 17));
    EXPECT_FALSE(w->Image1->pixmap().isNull());
}

// One Dec ---> Bytes case: the type to select, the decimal text to type, and the two expected byte
// strings without their captions.
struct TDecCase {
    TType type;
    const char* typed;
    const char* low;   // bytes in front of the low-first caption
    const char* high;  // bytes in front of the high-first caption
    // Lets gtest print a failing parameter as its type name plus the typed text.
    friend std::ostream& operator<<(std::ostream& os, const TDecCase& c) { return os << NameOf(c.type) << " \"" << c.typed << '"'; }
};

class DecimalToBytes : public BytesTab, public ::testing::WithParamInterface<TDecCase> {};

// Each case starts from a fresh window, so the only prior action is the type choice.
TEST_P(DecimalToBytes, BothLabels) {
    const TDecCase& c = GetParam();
    Choose(w->cbTypeData1, c.type);
    DecToBytes(QString::fromLatin1(c.typed));
    // Expected text is the bytes, one space, then the caption, which itself starts with a space.
    EXPECT_EQ(w->laResult1_1->text(), QString::fromLatin1(c.low) + u' ' + kLow);
    EXPECT_EQ(w->laResult2_1->text(), QString::fromLatin1(c.high) + u' ' + kHigh);
    // No dialog of any kind may appear on a valid conversion.
    EXPECT_TRUE(rec.dialogs.boxes.empty());
    EXPECT_EQ(w->edDigit1->text(), QString::fromLatin1(c.typed));  // the field keeps its text
}

// Worked Word case: 4660 is 0x1234, so the low-first text is "34 12" and the high-first text is
// "12 34". Likewise 256 = 0x0100 gives "00 01" and "01 00". "-2,5" shows a comma is accepted as
// the decimal separator. "1e-50" shows a Single underflow gives zero bytes instead of a message.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalToBytes,
    ::testing::Values(TDecCase{Word, "4660", "34 12", "12 34"}, TDecCase{Word, "0", "00 00", "00 00"},
                      TDecCase{Word, "65535", "FF FF", "FF FF"}, TDecCase{Word, "256", "00 01", "01 00"},
                      TDecCase{Integer, "-1", "FF FF FF FF", "FF FF FF FF"},
                      TDecCase{Integer, "1", "01 00 00 00", "00 00 00 01"},
                      TDecCase{Integer, "-2147483648", "00 00 00 80", "80 00 00 00"},
                      TDecCase{Integer, "305419896", "78 56 34 12", "12 34 56 78"},
                      TDecCase{Single, "1", "00 00 80 3F", "3F 80 00 00"},
                      TDecCase{Single, "-2,5", "00 00 20 C0", "C0 20 00 00"},
                      TDecCase{Single, "0.1", "CD CC CC 3D", "3D CC CC CD"},
                      TDecCase{Single, "1e-50", "00 00 00 00", "00 00 00 00"},
                      TDecCase{Double, "1", "00 00 00 00 00 00 F0 3F", "3F F0 00 00 00 00 00 00"},
                      TDecCase{Double, "-0.1", "9A 99 99 99 99 99 B9 BF", "BF B9 99 99 99 99 99 9A"},
                      TDecCase{Double, "1E308", "A0 C8 EB 85 F3 CC E1 7F", "7F E1 CC F3 85 EB C8 A0"},
                      TDecCase{Double, "2.5E-1", "00 00 00 00 00 00 D0 3F", "3F D0 00 00 00 00 00 00"}),
    test_names::Named{[](const auto& c) {
        // The instance name joins the type name, an underscore and the typed text as rendered by
        // test_names::Spelled.
        return std::string(NameOf(c.type)) + "_" + test_names::Spelled(c.typed);
    }});

// One Bytes ---> Dec case: the type, the hex text to type, and the exact decimal text expected in
// laResult3_1.
struct TBytesCase {
    TType type;
    const char* typed;
    const char* result;
    friend std::ostream& operator<<(std::ostream& os, const TBytesCase& c) { return os << NameOf(c.type) << " \"" << c.typed << '"'; }
};

class BytesToDecimal : public BytesTab, public ::testing::WithParamInterface<TBytesCase> {};

// A successful conversion writes only laResult3_1 and must show no dialog.
TEST_P(BytesToDecimal, Result) {
    const TBytesCase& c = GetParam();
    Choose(w->cbTypeData1, c.type);
    BytesToDec(QString::fromLatin1(c.typed));
    EXPECT_EQ(w->laResult3_1->text(), QString::fromLatin1(c.result));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// "ff ff" and "cd cc cc 3d" show lower-case hex is accepted. Word "00 80" giving 32768 shows Word
// is read unsigned. The expected texts also fix the output format: INF, -INF, NAN and -0 for
// special values, an upper-case E, and no plus sign in exponents.
INSTANTIATE_TEST_SUITE_P(
    Values, BytesToDecimal,
    ::testing::Values(TBytesCase{Word, "34 12", "4660"}, TBytesCase{Word, "ff ff", "65535"},
                      TBytesCase{Word, "00 80", "32768"}, TBytesCase{Integer, "FF FF FF FF", "-1"},
                      TBytesCase{Integer, "00 00 00 80", "-2147483648"},
                      TBytesCase{Integer, "78 56 34 12", "305419896"}, TBytesCase{Single, "00 00 80 3F", "1"},
                      TBytesCase{Single, "cd cc cc 3d", "0.1"}, TBytesCase{Single, "00 00 80 7F", "INF"},
                      TBytesCase{Single, "00 00 80 FF", "-INF"}, TBytesCase{Single, "01 00 C0 FF", "NAN"},
                      TBytesCase{Single, "01 00 00 00", "1E-45"}, TBytesCase{Single, "00 00 00 80", "-0"},
                      TBytesCase{Double, "00 00 00 00 00 00 F0 3F", "1"},
                      TBytesCase{Double, "9A 99 99 99 99 99 B9 BF", "-0.1"},
                      TBytesCase{Double, "00 00 00 00 00 00 F0 7F", "INF"},
                      TBytesCase{Double, "01 00 00 00 00 00 F0 7F", "NAN"},
                      TBytesCase{Double, "00 00 00 00 00 00 30 44", "295147905179352825856"},
                      TBytesCase{Double, "00 00 00 00 00 00 50 44", "1.1805916207174113E21"},
                      TBytesCase{Double, "8D ED B5 A0 F7 C6 B0 3E", "1E-6"}),
    test_names::Named{[](const auto& c) {
        return std::string(NameOf(c.type)) + "_" + test_names::Spelled(c.typed);
    }});

// Reused by both message suites. message is UTF-8, hence fromUtf8 where it is compared.
struct TMessageCase {
    TType type;
    const char* typed;
    const char* message;
    friend std::ostream& operator<<(std::ostream& os, const TMessageCase& c) { return os << NameOf(c.type) << " \"" << c.typed << '"'; }
};

class DecimalMessages : public BytesTab, public ::testing::WithParamInterface<TMessageCase> {};

// A message leaves both labels as they were.
TEST_P(DecimalMessages, ShownAndNothingChanges) {
    const TMessageCase& c = GetParam();
    Choose(w->cbTypeData1, c.type);
    // A valid conversion first fills the labels, so "nothing changes" compares real text and not
    // just empty labels.
    DecToBytes(QStringLiteral("1"));
    const auto before = Results();
    DecToBytes(QString::fromLatin1(c.typed));
    // Exactly one message must be recorded, not merely the expected one among others.
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QString::fromUtf8(c.message)});
    EXPECT_EQ(Results(), before);
}

// Empty input gives the same message for every type. 65536 is one past the Word maximum. "1,2.3",
// "5-", "e5" and "1e" pass the key filter but are malformed. The last four exceed the Single and
// Double ranges in each sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalMessages,
    ::testing::Values(TMessageCase{Word, "", "Введите число!"}, TMessageCase{Integer, "", "Введите число!"},
                      TMessageCase{Single, "", "Введите число!"}, TMessageCase{Double, "", "Введите число!"},
                      TMessageCase{Word, "65536", "Число типа Word должно быть в диапазоне 0..65535"},
                      TMessageCase{Single, "1,2.3", "Ошибка ввода. Введите число."},
                      TMessageCase{Single, "5-", "Ошибка ввода. Введите число."},
                      TMessageCase{Double, "e5", "Ошибка ввода. Введите число."},
                      TMessageCase{Double, "1e", "Ошибка ввода. Введите число."},
                      TMessageCase{Single, "3.5e38", "Число вне диапазона типа Single"},
                      TMessageCase{Single, "-1e39", "Число вне диапазона типа Single"},
                      TMessageCase{Double, "1e309", "Число вне диапазона типа Double"},
                      TMessageCase{Double, "-2E308", "Число вне диапазона типа Double"}),
    test_names::Named{[](const auto& c) {
        return std::string(NameOf(c.type)) + "_" + test_names::Spelled(c.typed);
    }});

// Same case struct as DecimalMessages, driven through the hex field and the Bytes ---> Dec arrow.
class BytesMessages : public BytesTab, public ::testing::WithParamInterface<TMessageCase> {};

TEST_P(BytesMessages, ShownAndNothingChanges) {
    const TMessageCase& c = GetParam();
    Choose(w->cbTypeData1, c.type);
    // The valid text must have the byte count of the chosen type: 2 bytes for Word, 8 for Double,
    // 4 for Integer and Single.
    const QString good = c.type == Word ? QStringLiteral("01 00") : c.type == Double ? QStringLiteral("00 00 00 00 00 00 F0 3F") : QStringLiteral("01 00 00 00");
    BytesToDec(good);
    const auto before = Results();
    BytesToDec(QString::fromLatin1(c.typed));
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QString::fromUtf8(c.message)});
    EXPECT_EQ(Results(), before);
    // A rejected byte text stays in the field as typed.
    EXPECT_EQ(w->edBytes->text(), QString::fromLatin1(c.typed));
}

// The three message texts differ only in the byte count the chosen type needs.
const char kTwo[] = "Ошибка ввода. Введите 2 байта в Hex-виде через пробел.";
const char kFour[] = "Ошибка ввода. Введите 4 байта в Hex-виде через пробел.";
const char kEight[] = "Ошибка ввода. Введите 8 байт в Hex-виде через пробел.";

// Every rejected case gets the count message, whether pairs are missing, joined without a space,
// short a digit, doubled by a second space, or followed by a leading or trailing space. So the
// layout is checked exactly, not just the number of pairs.
INSTANTIATE_TEST_SUITE_P(Texts, BytesMessages,
                         ::testing::Values(TMessageCase{Word, "3412", kTwo}, TMessageCase{Word, " 34 1", kTwo},
                                           TMessageCase{Word, "34  1", kTwo}, TMessageCase{Word, "", kTwo},
                                           TMessageCase{Word, "3", kTwo}, TMessageCase{Integer, "", kFour},
                                           TMessageCase{Integer, "FF FF FFFF ", kFour},
                                           TMessageCase{Integer, "FF FF FF F", kFour},
                                           TMessageCase{Single, "00 00 80", kFour},
                                           TMessageCase{Single, "00 00 80 3 ", kFour}, TMessageCase{Double, "", kEight},
                                           TMessageCase{Double, "00 00 00 00", kEight},
                                           TMessageCase{Double, "00 00 00 00 00 00 F03F ", kEight}),
                         test_names::Named{[](const auto& c) {
                             return std::string(NameOf(c.type)) + "_" + test_names::Spelled(c.typed);
                         }});

// "34 12 " is six characters, one past the Word cap of 5 that ByteFieldCap pins, so only a paste
// gets it in. The trailing space then gets the two-byte message, and the empty result label stays
// empty.
TEST_F(BytesTab, PastedTooLongByteTextGetsTheMessage) {
    Paste(w->edBytes, QStringLiteral("34 12 "));
    EXPECT_EQ(w->edBytes->text(), QStringLiteral("34 12 "));
    Click(w->sbBytesDec);
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QString::fromUtf8(kTwo)});
    EXPECT_TRUE(w->laResult3_1->text().isEmpty());
}

// The Word filter drops '-' (DigitFilter keeps "1235" for Word), so a paste is the only way to
// reach the Word range check with a negative number.
TEST_F(BytesTab, PastedNegativeWordGetsTheRangeMessage) {
    Paste(w->edDigit1, QStringLiteral("-1"));
    EXPECT_EQ(w->edDigit1->text(), QStringLiteral("-1"));
    Click(w->sbDecBytes);
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QStringLiteral("Число типа Word должно быть в диапазоне 0..65535")});
    EXPECT_TRUE(w->laResult1_1->text().isEmpty());
}

struct TExceptionCase {
    TType type;
    const char* text;  // typed, or pasted where the filter stops it
    friend std::ostream& operator<<(std::ostream& os, const TExceptionCase& c) { return os << NameOf(c.type) << " \"" << c.text << '"'; }
};

// Exercises text that reaches the integer conversion itself, which reports through the exception
// display instead of a message box.
class DecimalRejected : public BytesTab, public ::testing::WithParamInterface<TExceptionCase> {};

// Text the integer conversion rejects ends the click in the exception display.
TEST_P(DecimalRejected, ExceptionDisplayAndLabelsKept) {
    const TExceptionCase& c = GetParam();
    Choose(w->cbTypeData1, c.type);
    // "7" is valid for both Word and Integer, the only types in this suite, so the labels hold
    // text before the rejected input.
    DecToBytes(QStringLiteral("7"));
    const auto before = Results();
    // The paste bypasses the key filter, so letters and misplaced signs reach the conversion.
    Paste(w->edDigit1, QString::fromLatin1(c.text));
    Click(w->sbDecBytes);
    // Exactly one exception is recorded, quoting the rejected text. The empty message list shows
    // the message path was not taken.
    EXPECT_EQ(rec.Exceptions(),
              std::vector<QString>{QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(c.text))});
    EXPECT_TRUE(rec.Messages().empty());
    EXPECT_EQ(Results(), before);
}

// Unlike 65536, which gets the Word range message, 99999999999 ends in the exception. 2147483648
// and -2147483649 lie one past each end of the Integer range.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalRejected,
                         ::testing::Values(TExceptionCase{Word, "99999999999"}, TExceptionCase{Word, "12a"},
                                           TExceptionCase{Integer, "-"}, TExceptionCase{Integer, "5-"},
                                           TExceptionCase{Integer, "2147483648"},
                                           TExceptionCase{Integer, "-2147483649"}),
                         test_names::Named{[](const auto& c) {
                             return std::string(NameOf(c.type)) + "_" + test_names::Spelled(c.text);
                         }});

// The first conversion sets "4660", so the later checks can show that a rejected pair leaves the
// result untouched.
TEST_F(BytesTab, NonHexPairEndsInTheExceptionDisplay) {
    BytesToDec(QStringLiteral("34 12"));
    Paste(w->edBytes, QStringLiteral("GG 12"));
    Click(w->sbBytesDec);
    // The exception quotes the pair with a '$' before it.
    EXPECT_EQ(rec.Exceptions(), std::vector<QString>{QStringLiteral("'$GG' is not a valid integer value")});
    EXPECT_EQ(w->laResult3_1->text(), QStringLiteral("4660"));
    // The second pair is the bad one: still nothing written.
    Paste(w->edBytes, QStringLiteral("00 0-"));
    Click(w->sbBytesDec);
    // back() takes the newest exception, since the first one is still recorded.
    EXPECT_EQ(rec.Exceptions().back(), QStringLiteral("'$0-' is not a valid integer value"));
    EXPECT_EQ(w->laResult3_1->text(), QStringLiteral("4660"));
}

// One key-filter case: the type and the part of kTyped the decimal field keeps.
struct TFilterCase {
    TType type;
    const char* accepted;  // what remains of kTyped
    friend std::ostream& operator<<(std::ostream& os, const TFilterCase& c) { return os << NameOf(c.type); }
};

// Mixes letters, both signs, both separators, both exponent letters, a space and a hex letter, so
// each filter shows which of them it lets through.
const QString kTyped = QStringLiteral("a-1,2.3eE5x +/F");

class DigitFilter : public BytesTab, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(DigitFilter, KeepsOnlyTheTypesCharacters) {
    Choose(w->cbTypeData1, GetParam().type);
    Type(w->edDigit1, kTyped);
    EXPECT_EQ(w->edDigit1->text(), QString::fromLatin1(GetParam().accepted));
    // Backspace and Delete work for every type.
    Press(w->edDigit1, Qt::Key_Backspace);
    Press(w->edDigit1, Qt::Key_Home);
    Press(w->edDigit1, Qt::Key_Delete);
    const QString left = QString::fromLatin1(GetParam().accepted);
    EXPECT_EQ(w->edDigit1->text(), left.mid(1, left.size() - 2));
}

// Word keeps only digits, Integer adds '-', and Single and Double also keep ',', '.', 'e' and 'E'.
// No type keeps '+', space, 'x' or the hex letters.
INSTANTIATE_TEST_SUITE_P(Types, DigitFilter,
                         ::testing::Values(TFilterCase{Word, "1235"}, TFilterCase{Integer, "-1235"},
                                           TFilterCase{Single, "-1,2.3eE5"}, TFilterCase{Double, "-1,2.3eE5"}),
                         test_names::Printed{});

// Both cases of hex letters and the space pass, and everything else is dropped: "g-0a Fz,9" leaves
// "0a F9".
TEST_F(BytesTab, ByteFieldFilterTakesHexDigitsAndSpaces) {
    Choose(w->cbTypeData1, Double);
    Type(w->edBytes, QStringLiteral("g-0a Fz,9"));
    EXPECT_EQ(w->edBytes->text(), QStringLiteral("0a F9"));
}

// cap is the length of the type's full byte text, pairs joined by single spaces, 3N-1 characters
// for N bytes: 5, 11 and 23.
struct TCapCase {
    TType type;
    int cap;
    friend std::ostream& operator<<(std::ostream& os, const TCapCase& c) { return os << NameOf(c.type); }
};

class ByteFieldCap : public BytesTab, public ::testing::WithParamInterface<TCapCase> {};

TEST_P(ByteFieldCap, StopsTypingButNotEditing) {
    Choose(w->cbTypeData1, GetParam().type);
    // Cutting the eight-pair text at the cap leaves exactly the type's pairs, e.g. "11 22" for
    // Word.
    const QString full = QStringLiteral("11 22 33 44 55 66 77 88").left(GetParam().cap);
    // Everything typed past the cap is dropped, so "9 A" never appears.
    Type(w->edBytes, full + QStringLiteral("9 A"));
    EXPECT_EQ(w->edBytes->text(), full);
    // At the cap a selection cannot be typed over.
    w->edBytes->selectAll();
    Type(w->edBytes, QStringLiteral("5"));
    EXPECT_EQ(w->edBytes->text(), full);
    // Delete still works at the cap, and then typing goes on.
    Press(w->edBytes, Qt::Key_Home);
    // Removing the first character brings the text below the cap, which is why the following 'A'
    // is accepted.
    Press(w->edBytes, Qt::Key_Delete);
    EXPECT_EQ(w->edBytes->text(), full.mid(1));
    Type(w->edBytes, QStringLiteral("A"));
    EXPECT_EQ(w->edBytes->text(), u'A' + full.mid(1));
    // Backspace works at the cap.
    Press(w->edBytes, Qt::Key_End);
    Press(w->edBytes, Qt::Key_Backspace);
    // chopped(1) drops the last character, the one Backspace removed at End.
    EXPECT_EQ(w->edBytes->text(), (u'A' + full.mid(1)).chopped(1));
}

INSTANTIATE_TEST_SUITE_P(Types, ByteFieldCap,
                         ::testing::Values(TCapCase{Word, 5}, TCapCase{Integer, 11}, TCapCase{Single, 11},
                                           TCapCase{Double, 23}),
                         test_names::Printed{});

// Neither Return nor Enter in either field starts a conversion, so all three labels stay empty and
// no dialog appears.
TEST_F(BytesTab, EnterStartsNoConversion) {
    Type(w->edDigit1, QStringLiteral("4660"));
    Press(w->edDigit1, Qt::Key_Return);
    Type(w->edBytes, QStringLiteral("34 12"));
    Press(w->edBytes, Qt::Key_Enter);
    EXPECT_EQ(Results(), std::vector<QString>(3));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

// The longest Double texts widen the result label to the right of the place
// the form gives it (163 wide); a text that fits there gives the form's
// size back.
TEST_F(BytesTab, LongestResultWidensItsLabelToTheRight) {
    Choose(w->cbTypeData1, Double);
    // These bytes yield the 24-character text checked next, which is wider than the 163 pixels the
    // form gives the label.
    BytesToDec(QStringLiteral("00 00 00 00 00 00 10 80"));
    QLabel* result = w->laResult3_1;
    ASSERT_EQ(result->text(), "-2.2250738585072014E-308");
    // The label grows only to the right: its position stays where the form puts it.
    EXPECT_EQ(result->pos(), QPoint(231, 47));
    // Enough content width for the text's full advance means no character is clipped.
    EXPECT_GE(result->contentsRect().width(), QFontMetricsF(result->font()).horizontalAdvance(result->text()));
    BytesToDec(QStringLiteral("00 00 00 00 00 00 F0 3F"));
    ASSERT_EQ(result->text(), "1");
    // A short result restores the exact form geometry, width included.
    EXPECT_EQ(result->geometry(), QRect(231, 47, 163, 17));
}

// The byte labels (13 high in the form) take the height of their font's
// line, about the same middle, so no letter loses its top or its tail.
TEST_F(BytesTab, ByteLabelsAreAsHighAsTheirFontsLine) {
    // Any valid conversion fills both byte labels, so their grown height can be measured.
    DecToBytes(QStringLiteral("4660"));
    for (QLabel* label : {w->laResult1_1, w->laResult2_1}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->height(), QFontMetricsF(label->font()).height());
        EXPECT_EQ(label->x(), 231);
        EXPECT_EQ(label->width(), 400);
    }
    // The form places the labels at y 34 and 66, 13 high, so their middles were about 6 below. The
    // grown labels must keep those middles within one pixel.
    EXPECT_NEAR(w->laResult1_1->geometry().center().y(), 34 + 6, 1);
    EXPECT_NEAR(w->laResult2_1->geometry().center().y(), 66 + 6, 1);
}

// Eight bytes of the widest hexadecimal digit fill more than the byte field:
// they are drawn in a smaller font and stay in view whole.
TEST_F(BytesTab, FullByteTextStaysInViewInASmallerFont) {
    // Double is chosen so the 23-character text fits under the cap.
    Choose(w->cbTypeData1, Double);
    const QFont own = w->edBytes->font();
    Type(w->edBytes, QStringLiteral("DD DD DD DD DD DD DD DD"));
    ASSERT_EQ(w->edBytes->text(), "DD DD DD DD DD DD DD DD");
    EXPECT_LT(QFontInfo(w->edBytes->font()).pixelSize(), QFontInfo(own).pixelSize());
    // The text's advance must fit in the field's width less 6 pixels of frame and margin.
    EXPECT_LT(QFontMetricsF(w->edBytes->font()).horizontalAdvance(w->edBytes->text()), w->edBytes->width() - 6);
    Clear(w->edBytes);
    // Emptying the field brings back the field's own font exactly.
    EXPECT_EQ(w->edBytes->font(), own);
}

// The parameter is the TType value to switch to, passed as a plain int.
class TypeChange : public BytesTab, public ::testing::WithParamInterface<int> {};

TEST_P(TypeChange, ClearsTheFiveTextsAndDescribesTheType) {
    const QString descriptions[] = {
        QStringLiteral("целое число без знака в диапазоне [0 : 65535] (2 байта)"),
        QStringLiteral("целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)"),
        QStringLiteral("число с плавающей запятой со знаком (4 байта)"),
        QStringLiteral("число с плавающей запятой со знаком (8 байт)"),
    };
    // The tab must start on another type so that choosing the parameter is a real change. An
    // Integer parameter starts from Word, and every other parameter starts from Integer.
    const int from = GetParam() == Integer ? Word : Integer;
    Choose(w->cbTypeData1, from);
    DecToBytes(QStringLiteral("1"));
    // The byte text matches the starting type's size: 2 bytes for Word, 4 for Integer.
    BytesToDec(from == Word ? QStringLiteral("01 00") : QStringLiteral("01 00 00 00"));
    ASSERT_FALSE(w->laResult1_1->text().isEmpty());
    ASSERT_FALSE(w->laResult3_1->text().isEmpty());
    Choose(w->cbTypeData1, GetParam());
    EXPECT_TRUE(w->edDigit1->text().isEmpty());
    EXPECT_TRUE(w->edBytes->text().isEmpty());
    EXPECT_EQ(Results(), std::vector<QString>(3));
    // descriptions is indexed by TType, matching the combo box order.
    EXPECT_EQ(w->laTypeData1->text(), descriptions[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeChange, ::testing::Values(Word, Integer, Single, Double),
                         test_names::Named{[](int t) { return std::string(NameOf(static_cast<TType>(t))); }});

// Each arrow writes only its own labels and leaves the other field's text alone.
TEST_F(BytesTab, DirectionsLeaveEachOtherAlone) {
    DecToBytes(QStringLiteral("4660"));
    BytesToDec(QStringLiteral("ff ff"));
    EXPECT_EQ(w->laResult1_1->text(), QStringLiteral("34 12 ") + kLow);
    EXPECT_EQ(w->laResult3_1->text(), QStringLiteral("65535"));
    EXPECT_EQ(w->edDigit1->text(), QStringLiteral("4660"));
    DecToBytes(QStringLiteral("1"));
    EXPECT_EQ(w->laResult3_1->text(), QStringLiteral("65535"));
    // The hex text keeps its lower case as typed.
    EXPECT_EQ(w->edBytes->text(), QStringLiteral("ff ff"));
}

TEST_F(BytesTab, SwitchingTabsKeepsEverything) {
    Choose(w->cbTypeData1, Integer);
    DecToBytes(QStringLiteral("-1"));
    BytesToDec(QStringLiteral("78 56 34 12"));
    const auto before = Results();
    // Visits the third tab, then the second, then returns to the first.
    ShowTab(w->TabControl1, 2);
    EXPECT_EQ(w->TabControl1->currentIndex(), 2);
    ShowTab(w->TabControl1, 1);
    ShowTab(w->TabControl1, 0);
    EXPECT_EQ(w->TabControl1->currentIndex(), 0);
    EXPECT_EQ(Results(), before);
    // The combo index is compared with the TType value, relying on the enum matching the item
    // order.
    EXPECT_EQ(w->cbTypeData1->currentIndex(), Integer);
    EXPECT_EQ(w->edDigit1->text(), QStringLiteral("-1"));
    EXPECT_EQ(w->edBytes->text(), QStringLiteral("78 56 34 12"));
    EXPECT_EQ(w->laTypeData1->text(),
              QStringLiteral("целое число со знаком в диапазоне [-2147483648 : 2147483647] (4 байта)"));
}

}  // namespace
