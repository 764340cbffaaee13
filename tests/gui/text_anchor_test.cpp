// The readers of the type tabs take a number only when the whole text is the
// number: nothing may stand before or after it, not even a line break that a
// paste brings along.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "NumberText.h"
#include "Recorders.h"
#include "SysUtils.h"
#include "Window.h"

using namespace testing_support;

namespace {

struct TTextCase {
    const char* name;
    QString text;
    friend void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }
};

std::string CaseName(const ::testing::TestParamInfo<TTextCase>& info) { return info.param.name; }

const QString kNul(QChar(0));

// Texts that hold a valid number and something else besides.
const TTextCase kNumberAndMore[] = {
    {"TrailingLineFeed", QStringLiteral("1.5\n")},
    {"ZeroAndLineFeed", QStringLiteral("0\n")},
    {"TrailingCarriageReturnLineFeed", QStringLiteral("1.5\r\n")},
    {"LeadingLineFeed", QStringLiteral("\n1.5")},
    {"ExponentAndLineFeed", QStringLiteral("1E5\n")},
    {"TwoLines", QStringLiteral("1.5\n2")},
    {"TrailingSpace", QStringLiteral("1.5 ")},
    {"LeadingSpace", QStringLiteral(" 1.5")},
    {"TrailingTab", QStringLiteral("1.5\t")},
    {"TrailingNul", QStringLiteral("1.5") + kNul},
    {"NulInside", QStringLiteral("1") + kNul + QStringLiteral("5")},
};

class FloatTextRefuses : public ::testing::TestWithParam<TTextCase> {};

TEST_P(FloatTextRefuses, AsSingleAndAsDouble) {
    float f = 7;
    double d = 7;
    EXPECT_EQ(TextToSingle(GetParam().text, f), TNumberText::NotANumber);
    EXPECT_EQ(TextToDouble(GetParam().text, d), TNumberText::NotANumber);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(d, 7);
}

INSTANTIATE_TEST_SUITE_P(NumberAndMore, FloatTextRefuses, ::testing::ValuesIn(kNumberAndMore), CaseName);

class StrToIntRefusesLines : public ::testing::TestWithParam<TTextCase> {};

TEST_P(StrToIntRefusesLines, WithAConvertError) {
    EXPECT_THROW(platform::StrToInt(GetParam().text), platform::EConvertError);
}

INSTANTIATE_TEST_SUITE_P(NumberAndMore, StrToIntRefusesLines,
                         ::testing::Values(TTextCase{"TrailingLineFeed", QStringLiteral("15\n")},
                                           TTextCase{"TrailingCarriageReturnLineFeed", QStringLiteral("15\r\n")},
                                           TTextCase{"LeadingLineFeed", QStringLiteral("\n15")},
                                           TTextCase{"HexAndLineFeed", QStringLiteral("$1F\n")},
                                           TTextCase{"TrailingNul", QStringLiteral("15") + kNul}),
                         CaseName);

// A pasted line (the clipboard text ends with a line feed) in the decimal
// field of either type tab, with Single or Double chosen: the number is
// refused with the input message and no result changes.
struct TPasteCase {
    const char* name;
    int tab;
    int type;
    friend void PrintTo(const TPasteCase& c, std::ostream* os) { *os << c.name; }
};

class PastedLine : public ::testing::TestWithParam<TPasteCase> {};

TEST_P(PastedLine, IsRefusedAndChangesNothing) {
    TRecorders rec;
    TWindow w;
    const bool bytesTab = GetParam().tab == 0;
    if (!bytesTab) ShowTab(w->TabControl1, 1);
    QComboBox* type = bytesTab ? w->cbTypeData1 : w->cbTypeData2;
    QLineEdit* edit = bytesTab ? w->edDigit1 : w->edDigit2;
    QWidget* arrow = bytesTab ? static_cast<QWidget*>(w->sbDecBytes) : w->sbDecBin;
    QLabel* result = bytesTab ? w->laResult1_1 : w->laResult1_2;
    Choose(type, GetParam().type);

    Type(edit, QStringLiteral("2"));
    Click(arrow);
    const QString before = result->text();
    ASSERT_FALSE(before.isEmpty());

    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5\n"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(edit->text().startsWith(QStringLiteral("1.5"))) << edit->text().toStdString();
    Click(arrow);
    EXPECT_EQ(rec.Messages(), std::vector<QString>{QStringLiteral("Ошибка ввода. Введите число.")});
    EXPECT_EQ(result->text(), before);
    if (bytesTab) {
        EXPECT_FALSE(w->laResult2_1->text().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, PastedLine,
                         ::testing::Values(TPasteCase{"BytesSingle", 0, 2}, TPasteCase{"BytesDouble", 0, 3},
                                           TPasteCase{"BitsSingle", 1, 2}, TPasteCase{"BitsDouble", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
