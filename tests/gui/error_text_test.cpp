// Error messages built from the user's text carry the whole text, whatever
// characters it holds: a NUL in the middle does not cut the message short on
// its way to the error box (the error itself: tests/unit/sys_utils_test.cpp).
#include <gtest/gtest.h>

#include <stdexcept>

#include "Events.h"
#include "Recorders.h"
#include "SysUtils.h"
#include "Window.h"

using namespace testing_support;

namespace {

const QChar kNul(0);

QString NotAnInteger(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

struct TTextCase {
    const char* name;
    QString text;
    friend void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }
};

const TTextCase kTextsWithNul[] = {
    {"NulInside", QStringLiteral("12") + kNul + QStringLiteral("34")},
    {"NulFirst", kNul + QStringLiteral("5")},
    {"NulLast", QStringLiteral("5") + kNul},
    {"NulAfterHexPrefix", QStringLiteral("$") + kNul + QStringLiteral("FF")},
};

class TextWithNul : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TextWithNul, ErrorBoxShowsTheWholeMessage) {
    TRecorders rec;
    platform::Dispatch([] { platform::StrToInt(GetParam().text); });
    EXPECT_EQ(rec.Exceptions(), std::vector<QString>{NotAnInteger(GetParam().text)});
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWithNul, ::testing::ValuesIn(kTextsWithNul),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorBox, OtherErrorsStillShowTheirText) {
    TRecorders rec;
    platform::Dispatch([] { throw std::runtime_error("Ошибка"); });
    platform::Dispatch([] { throw 42; });
    EXPECT_EQ(rec.Exceptions(), (std::vector<QString>{QStringLiteral("Ошибка"), QStringLiteral("Unknown exception")}));
}

// The window's fields that StrToInt reads, each given a text with a NUL (as a
// paste would bring it): the click ends in the error box with the whole text,
// and the result keeps what it showed.
struct TFieldCase {
    const char* name;
    int tab;
    int type;
    QString text;
    QString shown;  // the text as the error names it
    friend void PrintTo(const TFieldCase& c, std::ostream* os) { *os << c.name; }
};

class FieldWithNul : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(FieldWithNul, ErrorBoxNamesTheWholeText) {
    const TFieldCase& c = GetParam();
    TRecorders rec;
    TWindow w;
    QLineEdit* edit = nullptr;
    QWidget* arrow = nullptr;
    QLabel* result = nullptr;
    if (c.tab == 0) {
        Choose(w->cbTypeData1, c.type);
        const bool bytes = c.text.contains(u' ');
        edit = bytes ? w->edBytes : w->edDigit1;
        arrow = bytes ? static_cast<QWidget*>(w->sbBytesDec) : w->sbDecBytes;
        result = bytes ? w->laResult3_1 : w->laResult1_1;
    } else {
        ShowTab(w->TabControl1, 1);
        Choose(w->cbTypeData2, c.type);
        edit = w->edDigit2;
        arrow = w->sbDecBin;
        result = w->laResult1_2;
    }
    edit->setText(c.text);
    Click(arrow);
    EXPECT_EQ(rec.Exceptions(), std::vector<QString>{NotAnInteger(c.shown)});
    EXPECT_TRUE(result->text().isEmpty());
    EXPECT_EQ(edit->text(), c.text);
}

const QString kNumberWithNul = QStringLiteral("12") + kNul + QStringLiteral("34");

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldWithNul,
    ::testing::Values(TFieldCase{"WordDecimal", 0, 0, kNumberWithNul, kNumberWithNul},
                      TFieldCase{"IntegerDecimal", 0, 1, kNumberWithNul, kNumberWithNul},
                      TFieldCase{"WordBytes", 0, 0, QStringLiteral("1") + kNul + QStringLiteral(" 00"),
                                 QStringLiteral("$1") + kNul},
                      TFieldCase{"IntegerBits", 1, 1, kNumberWithNul, kNumberWithNul}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
