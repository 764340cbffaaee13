// Copying results to the clipboard: the confirmation box, the answers, the
// text as each label's copy cuts it, and the label read at the moment of the answer.
#include <gtest/gtest.h>

#include "Recorders.h"
#include "Window.h"

using namespace testing_support;
using platform::TMsgDlgBtn;

namespace {

// The exact wording every confirmation box must carry. It is compared whole, so any change to the
// prompt's text has to be made here as well.
const QString kQuestion = QStringLiteral("Скопировать результат в буфер обмена?");

// Members are built in declaration order, so the recorders exist before the window and outlive it.
// Each test gets a fresh pair.
class CopyResults : public ::testing::Test {
protected:
    TRecorders rec;
    TWindow w;

    // Seeds the clipboard with a known text, so a test can tell a clipboard that was left alone
    // (still "before") from any write.
    void SetUp() override { rec.clipboard.content = QStringLiteral("before"); }

    // Replaces a field's whole contents through key events (focus, select all, delete, then type)
    // rather than setText.
    void Enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(edit, text);
    }
    // Word 4660 on tab 1 in both directions.
    void FillTab1() {
        Choose(w->cbTypeData1, 1);
        Enter(w->edDigit1, QStringLiteral("305419896"));
        Click(w->sbDecBytes);
        Enter(w->edBytes, QStringLiteral("34 12 00 00"));
        Click(w->sbBytesDec);
    }
    // Integer -1 on tab 2 in both directions.
    void FillTab2() {
        ShowTab(w->TabControl1, 1);
        Choose(w->cbTypeData2, 1);
        Enter(w->edDigit2, QStringLiteral("-1"));
        Click(w->sbDecBin);
        Enter(w->edBin, QString(32, u'1'));
        Click(w->sbBinDec);
    }
    // Looks a label up by object name, so a test parameter can name it as a plain string.
    QLabel* Label(const char* name) { return w.Find<QLabel>(name); }
};

// One row of the parameterised copy tests: the label to click, the tab whose filler fills it (0
// for the first tab, any other value for the second), and the exact text expected on the clipboard
// after Yes.
struct TCopyCase {
    const char* label;
    int tab;
    const char* copied;
};

class CopyAnswers : public CopyResults, public ::testing::WithParamInterface<TCopyCase> {};

TEST_P(CopyAnswers, YesCopiesTheCutText) {
    GetParam().tab == 0 ? FillTab1() : FillTab2();
    QLabel* label = Label(GetParam().label);
    // Snapshot of the caption taken before the click, to prove the copy reads the label without
    // altering it.
    const QString shown = label->text();
    // Queued before the click, since the recorder answers the box from this queue while the click
    // is handled.
    rec.dialogs.answers.push_back(platform::mrYes);
    Click(label);
    ASSERT_EQ(rec.dialogs.boxes.size(), 1u);
    const TBox& box = rec.dialogs.boxes[0];
    EXPECT_EQ(box.kind, TBoxKind::Dialog);
    EXPECT_EQ(box.text, kQuestion);
    EXPECT_EQ(box.type, platform::TMsgDlgType::mtConfirmation);
    // Only Yes and No are offered, with No as the default, so an unanswered box copies nothing
    // (see the next test).
    EXPECT_EQ(box.buttons, (platform::TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    EXPECT_EQ(box.defaultButton, TMsgDlgBtn::mbNo);
    EXPECT_EQ(rec.clipboard.content, std::optional<QString>(QString::fromLatin1(GetParam().copied)));
    EXPECT_EQ(rec.clipboard.writes.size(), 1u);
    EXPECT_EQ(label->text(), shown);  // the label itself never changes
}

// Three ways of declining: an explicit No, a Cancel standing for any other way of closing, and an
// empty queue that falls back to the default No. Each shows a box, but none writes.
TEST_P(CopyAnswers, NoAndTheDefaultLeaveTheClipboard) {
    GetParam().tab == 0 ? FillTab1() : FillTab2();
    QLabel* label = Label(GetParam().label);
    rec.dialogs.answers.push_back(platform::mrNo);
    Click(label);
    rec.dialogs.answers.push_back(platform::mrCancel);  // the box closed some other way
    Click(label);
    Click(label);  // no queued answer: the default button, No
    EXPECT_EQ(rec.dialogs.boxes.size(), 3u);
    EXPECT_EQ(rec.clipboard.content, std::optional<QString>(QStringLiteral("before")));
    EXPECT_TRUE(rec.clipboard.writes.empty());
}

// Two empty-label situations: the label before any conversion, and the label after choosing type 3
// wipes a filled result. Neither shows a box nor writes.
TEST_P(CopyAnswers, EmptyLabelShowsNoBox) {
    if (GetParam().tab == 1) ShowTab(w->TabControl1, 1);
    Click(Label(GetParam().label));
    // After a change of type cleared it, too.
    GetParam().tab == 0 ? FillTab1() : FillTab2();
    Choose(GetParam().tab == 0 ? w->cbTypeData1 : w->cbTypeData2, 3);
    Click(Label(GetParam().label));
    EXPECT_TRUE(rec.dialogs.boxes.empty());
    EXPECT_TRUE(rec.clipboard.writes.empty());
}

// Test names come from the label field, so a failure names the label directly.
INSTANTIATE_TEST_SUITE_P(Labels, CopyAnswers,
                         ::testing::Values(TCopyCase{"laResult1_1", 0, "78 56 34 12"},
                                           TCopyCase{"laResult3_1", 0, "4660"},
                                           TCopyCase{"laResult1_2", 1, "11111111 11111111 11111111 11111111"},
                                           TCopyCase{"laResult2_2", 1, "-1"}),
                         [](const auto& info) { return std::string(info.param.label); });

// With the default type, 4660 converts to bytes with a caption appended. After Yes only "34 12"
// reaches the clipboard, so the cut drops the caption and the spaces before it.
TEST_F(CopyResults, WordBytesCopyWithoutTheCaption) {
    Enter(w->edDigit1, QStringLiteral("4660"));
    Click(w->sbDecBytes);
    ASSERT_EQ(w->laResult1_1->text(), QStringLiteral("34 12  младший байт <---> старший байт"));
    rec.dialogs.answers.push_back(platform::mrYes);
    Click(w->laResult1_1);
    EXPECT_EQ(rec.clipboard.content, std::optional<QString>(QStringLiteral("34 12")));
}

// FillTab1 fills laResult2_1, yet clicking it opens no box and leaves "before", so this label
// offers no copy.
TEST_F(CopyResults, HighFirstBytesAreNotCopied) {
    FillTab1();
    Click(w->laResult2_1);
    EXPECT_TRUE(rec.dialogs.boxes.empty());
    EXPECT_EQ(rec.clipboard.content, std::optional<QString>(QStringLiteral("before")));
}

// The copy reads the label when Yes arrives, not when it was clicked. whileOpen rewrites the label
// while the box is open, and the clipboard gets "  65535 " with its leading and trailing spaces
// intact.
TEST_F(CopyResults, TheLabelIsReadWhenTheAnswerComes) {
    FillTab1();
    // While the box is open, the result changes.
    rec.dialogs.whileOpen = [&] { w->laResult3_1->setText(QStringLiteral("  65535 ")); };
    rec.dialogs.answers.push_back(platform::mrYes);
    Click(w->laResult3_1);
    EXPECT_EQ(rec.clipboard.content, std::optional<QString>(QStringLiteral("  65535 ")));  // whole, not trimmed
}

// Without a clipboard service no box opens at all, so the user is never asked about a copy that
// cannot happen.
TEST_F(CopyResults, NoClipboardServiceShowsNoBox) {
    FillTab1();
    // SetClipboardService returns the previous service, which is put back straight after the click
    // so later tests run with it.
    const auto saved = platform::SetClipboardService(nullptr);
    Click(w->laResult3_1);
    platform::SetClipboardService(saved);
    EXPECT_TRUE(rec.dialogs.boxes.empty());
}

}  // namespace
