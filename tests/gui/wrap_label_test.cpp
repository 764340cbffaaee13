// The wrapping label on its own: its lines and its scroll bar follow a change
// of text, font or size as it is made, and painting changes neither.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include "WrapLabel.h"

namespace {

// Twenty groups of four digits, as a grouped binary number.
const QString kLong = QStringList(20, QStringLiteral("1111")).join(u' ');
const QString kShort = QStringLiteral("1111 1111");

// What the label's child scroll bar shows, read from the child itself.
struct TBar {
    bool shown = false;
    QRect geometry;
    int maximum = 0;
    int value = 0;
    bool operator==(const TBar&) const = default;
};

class WrapLabel : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(800, 400);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for kShort on one line and for three lines of the start font.
        const QFontMetrics fm(label->font());
        label->setGeometry(0, 0, fm.horizontalAdvance(kShort) + 10, 3 * fm.height());
        parent.show();
    }

    TBar Bar() const {
        const QScrollBar* bar = label->findChild<QScrollBar*>();
        return {!bar->isHidden(), bar->geometry(), bar->maximum(), bar->value()};
    }

    QWidget parent;
    TWrapLabel* label = new TWrapLabel(&parent);
};

TEST_F(WrapLabel, ScrollBarFollowsTheTextAsItIsSet) {
    label->setText(kLong);
    EXPECT_TRUE(Bar().shown);
    EXPECT_GT(Bar().maximum, 0);
    EXPECT_EQ(Bar().value, Bar().maximum);  // shown from its end
    label->setText(kShort);
    EXPECT_FALSE(Bar().shown);
    EXPECT_EQ(label->Lines().size(), 1u);
}

TEST_F(WrapLabel, AFontChangeLaysTheTextOutAgain) {
    label->setText(kShort);
    ASSERT_EQ(label->Lines().size(), 1u);
    ASSERT_FALSE(Bar().shown);
    QFont big = label->font();
    big.setPixelSize(4 * QFontMetrics(big).height());
    label->setFont(big);
    EXPECT_TRUE(Bar().shown);
    EXPECT_GE(label->Lines().size(), 2u);
}

TEST_F(WrapLabel, ASizeChangeLaysTheTextOutAgain) {
    label->setText(kLong);
    const QSize narrow = label->size();
    ASSERT_TRUE(Bar().shown);
    label->resize(QFontMetrics(label->font()).horizontalAdvance(kLong) + 10, narrow.height());
    EXPECT_FALSE(Bar().shown);
    EXPECT_EQ(label->Lines().size(), 1u);
    label->resize(narrow);
    EXPECT_TRUE(Bar().shown);
    EXPECT_GE(label->Lines().size(), 2u);
}

TEST_F(WrapLabel, PaintingLeavesLinesAndScrollBarAlone) {
    label->setText(kLong);
    label->findChild<QScrollBar*>()->setValue(0);  // scrolled to the start
    const TBar before = Bar();
    const auto lines = label->Lines();
    label->grab();
    label->repaint();
    EXPECT_EQ(Bar(), before);
    ASSERT_EQ(label->Lines().size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(label->Lines()[i].start, lines[i].start);
        EXPECT_EQ(label->Lines()[i].rect, lines[i].rect);
    }
}

}  // namespace
