// The readers of the type tabs take a number only when the whole text is the
// number: nothing may stand before or after it, not even a line break that a
// paste brings along. Here a pasted line reaches the window's fields; the
// readers themselves are tested in tests/unit.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "Recorders.h"
#include "Window.h"

using namespace testing_support;

namespace {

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
