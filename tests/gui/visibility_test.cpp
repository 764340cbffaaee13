// Every text of the window is seen whole: after driving each tab to the
// longest texts its fields and labels can hold, the rendered text of each
// visible label, field, combo box, group box title and tab caption is
// measured with the metrics of the widget's own font and compared with the
// part of the widget that can be seen (its contents, clipped by every parent
// and by the window's client area). Labels that wrap and scroll are measured
// line by line, and every line must come into view at some scroll position.
// Everything runs under the C locale and under Russian number formats.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Controls.h"
#include "Hooks.h"
#include "NumberText.h"
#include "Recorders.h"
#include "Window.h"
#include "WrapLabel.h"
#include "keypad_test_support.h"

namespace {

using testing_support::Choose;
using testing_support::Click;
using testing_support::TWindow;

// --- Where things can be seen, in the window's coordinates ---

QRectF InWindow(const QWidget* widget, const QRectF& r) {
    return r.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

// The part of `r` (in the widget's coordinates) that the window can show: r
// clipped by the widget, by each of its parents and by the client area.
QRectF VisiblePart(const QWidget* widget, const QRectF& r) {
    const auto* form = qobject_cast<const QMainWindow*>(widget->window());
    QRectF visible = InWindow(widget, r);
    for (const QWidget* p = widget; p && p != form; p = p->parentWidget())
        visible &= InWindow(p, QRectF(p->rect()));
    if (form && form->centralWidget()) visible &= InWindow(form->centralWidget(), QRectF(form->centralWidget()->rect()));
    return visible;
}

// Half a pixel of anti-aliasing may spill over an edge.
bool Within(const QRectF& inner, const QRectF& outer) {
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

std::string Describe(const QRectF& r) {
    std::ostringstream os;
    os << "(" << r.left() << ", " << r.top() << ") " << r.width() << " x " << r.height();
    return os.str();
}

// Collects what cannot be seen, one readable line per cut text.
class TCuts {
public:
    void Check(const QWidget* widget, const QString& text, const QRectF& drawn, const QRectF& area) {
        if (text.isEmpty()) return;
        const QRectF needed = InWindow(widget, drawn);
        const QRectF visible = VisiblePart(widget, area);
        if (!Within(needed, visible))
            lines_.push_back(widget->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                             Describe(needed) + ", visible " + Describe(visible));
    }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// --- The rendered text of each kind of widget ---

// Where a one-line text is drawn in `box` with the given alignment: its
// advance across, its ink from top to bottom, as QPainter::drawText places it.
QRectF OneLine(const QFont& font, const QString& text, const QRectF& box, Qt::Alignment align) {
    const QFontMetricsF fm(font);
    const qreal width = fm.horizontalAdvance(text);
    const qreal x = align & Qt::AlignRight     ? box.right() - width
                    : align & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                               : box.left();
    const qreal top = align & Qt::AlignTop      ? box.top()
                      : align & Qt::AlignBottom ? box.bottom() - fm.height()
                                                : box.top() + (box.height() - fm.height()) / 2;
    const QRectF ink = fm.tightBoundingRect(text).translated(0, top + fm.ascent());
    return QRectF(x, ink.top(), width, ink.height());
}

void CheckLabel(TCuts& cuts, const QLabel* label) {
    const QRectF box = label->contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    cuts.Check(label, label->text(), OneLine(label->font(), label->text(), box, align), box);
}

// A wrapping label: every character lies on some line, each line is no wider
// than the text area, and each line comes whole into view at some position
// of the scroll bar, inside the part of the label that can be seen.
void CheckWrapLabel(TCuts& cuts, TWrapLabel* label) {
    const QString name = label->objectName();
    const QFontMetricsF fm(label->font());
    QScrollBar* bar = label->ScrollBar();
    const int saved = bar->value();
    const auto lines = label->Lines();
    int next = 0;
    for (const auto& line : lines) {
        if (line.start != next) cuts.Add(name.toStdString() + ": characters " + std::to_string(next) + ".." +
                                         std::to_string(line.start) + " are on no line");
        next = line.start + line.length;
    }
    if (next != label->text().size()) cuts.Add(name.toStdString() + ": the text's end is on no line");

    const QRectF area = label->TextArea();
    std::vector<bool> seen(lines.size(), false);
    for (int value = bar->minimum();; value = std::min(value + bar->singleStep(), bar->maximum())) {
        bar->setValue(value);
        const auto at = label->Lines();
        for (size_t i = 0; i < at.size(); ++i) {
            const QString text = label->text().mid(at[i].start, at[i].length).trimmed();
            const qreal width = fm.horizontalAdvance(text);
            if (width > area.width() + 0.5)
                cuts.Add(name.toStdString() + " line \"" + text.toStdString() + "\" is " + std::to_string(width) +
                         " wide, its area " + std::to_string(area.width()));
            if (Within(InWindow(label, at[i].rect), VisiblePart(label, area))) seen[i] = true;
        }
        if (value >= bar->maximum()) break;
    }
    bar->setValue(saved);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!seen[i])
            cuts.Add(name.toStdString() + " line " + std::to_string(i) + " \"" +
                     label->text().mid(lines[i].start, lines[i].length).toStdString() + "\" never comes into view");
}

// The text of an entry field: its advance inside the field's text area.
void CheckLineEdit(TCuts& cuts, const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    constexpr int kLineEditMargin = 2;  // QLineEdit's own margin on either side of its text
    const QRectF area = QRectF(edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit))
                            .marginsRemoved(edit->textMargins())
                            .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
    cuts.Check(edit, edit->text(), OneLine(edit->font(), edit->text(), area, Qt::AlignLeft | Qt::AlignVCenter), area);
}

// Every item of a combo box in its edit field.
void CheckComboBox(TCuts& cuts, const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRectF field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i)
        cuts.Check(combo, combo->itemText(i),
                   OneLine(combo->font(), combo->itemText(i), field, Qt::AlignLeft | Qt::AlignVCenter), field);
}

void CheckGroupBoxTitle(TCuts& cuts, const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRectF label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    cuts.Check(box, box->title(), OneLine(box->font(), box->title(), label, Qt::AlignLeft | Qt::AlignVCenter),
               box->rect());
}

void CheckTabCaptions(TCuts& cuts, const QTabWidget* tabs) {
    const QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const int size = tabs->widget(i)->property("TabFontSize").toInt();
        const QFont font = size > 0 ? platform::FontOfSize(size) : bar->font();
        const QRectF rect = bar->tabRect(i);
        cuts.Check(bar, tabs->tabText(i), OneLine(font, tabs->tabText(i), rect, Qt::AlignCenter), rect);
    }
}

// Everything the window shows now.
std::vector<std::string> CutTexts(TfmZerbicLinux& form) {
    QApplication::processEvents();
    TCuts cuts;
    auto shown = [&form](const QWidget* w) { return w->isVisibleTo(&form) && w->width() > 0; };
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!shown(label) || label->text().isEmpty()) continue;
        if (auto* wrap = qobject_cast<TWrapLabel*>(label))
            CheckWrapLabel(cuts, wrap);
        else
            CheckLabel(cuts, label);
    }
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        if (shown(edit) && !qobject_cast<QComboBox*>(edit->parentWidget())) CheckLineEdit(cuts, edit);
    for (QComboBox* combo : form.findChildren<QComboBox*>())
        if (shown(combo)) CheckComboBox(cuts, combo);
    for (QGroupBox* box : form.findChildren<QGroupBox*>())
        if (shown(box)) CheckGroupBoxTitle(cuts, box);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
        if (shown(tabs)) CheckTabCaptions(cuts, tabs);
    return cuts.Lines();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all.append(line).append("\n");
    return all;
}

// --- Locales ---

enum class TLocale { C, Russian };

// The user's number formats for one test: Qt's default locale and the
// arithmetic library's process-wide decimal separator.
class TLocaleScope {
public:
    explicit TLocaleScope(TLocale locale) : savedSeparator_(bignum::FormatSettings().DecimalSeparator) {
        const bool ru = locale == TLocale::Russian;
        QLocale::setDefault(ru ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
        bignum::FormatSettings().DecimalSeparator = ru ? ',' : '.';
    }
    ~TLocaleScope() {
        QLocale::setDefault(savedLocale_);
        bignum::FormatSettings().DecimalSeparator = savedSeparator_;
    }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale savedLocale_;
    char savedSeparator_;
};

const char* LocaleName(TLocale locale) { return locale == TLocale::C ? "C" : "ruRU"; }

// --- Driving the tabs to their longest texts ---

// The widest hexadecimal digit in the font.
uint64_t WidestHexDigit(const QFont& font) {
    const QFontMetricsF fm(font);
    const QString digits = QStringLiteral("0123456789ABCDEF");
    uint64_t widest = 0;
    for (int i = 1; i < digits.size(); ++i)
        if (fm.horizontalAdvance(digits[i]) > fm.horizontalAdvance(digits[widest])) widest = i;
    return widest;
}

// The text of the value whose bytes all hold the widest hexadecimal pair of
// the font, so that the byte labels and the byte field carry their widest
// text; a not-a-number pattern, which no decimal text gives, is replaced by
// the same pair with the sign bit's neighbour cleared.
template <class T, class Bits>
QString WidestBytes(const QFont& font, QString (*text)(T)) {
    const uint64_t digit = WidestHexDigit(font);
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(Bits); ++i) bits = static_cast<Bits>(bits << 8 | (digit << 4 | digit));
    if (std::isnan(std::bit_cast<T>(bits))) bits &= ~(Bits(1) << (8 * sizeof(Bits) - 2));
    return text(std::bit_cast<T>(bits));
}

// The longest text among the values whose bit patterns follow `start`.
template <class T, class Bits>
QString LongestTextFrom(Bits start, QString (*text)(T)) {
    QString longest;
    for (Bits b = start; b < start + 4096; ++b) {
        const QString t = text(std::bit_cast<T>(b));
        if (t.size() > longest.size()) longest = t;
    }
    return longest;
}

struct TTypeTexts {
    int type;
    const char* name;
    // Decimal texts whose results are the longest of the type: the longest
    // and widest texts the type is written with, and the widest bytes.
    std::vector<QString> decimals;
};

std::vector<TTypeTexts> LongestTexts(const QFont& font) {
    const float fmax = std::numeric_limits<float>::max();
    const double dmax = std::numeric_limits<double>::max();
    return {
        {0, "Word", {"65535", "0"}},
        {1, "Integer", {"-2147483648", "2147483647", "-1"}},
        {2, "Single",
         {SingleToText(-fmax), SingleToText(-std::numeric_limits<float>::denorm_min()),
          LongestTextFrom<float, uint32_t>(0x80800000u, &SingleToText),  // just beyond -FLT_MIN
          WidestBytes<float, uint32_t>(font, &SingleToText)}},
        {3, "Double",
         {DoubleToText(-dmax), DoubleToText(-std::numeric_limits<double>::denorm_min()),
          LongestTextFrom<double, uint64_t>(0x8010000000000000ull, &DoubleToText),  // just beyond -DBL_MIN
          WidestBytes<double, uint64_t>(font, &DoubleToText)}},
    };
}

// The desktop's font for one test: the application font at a pixel size
// (0 keeps the font as it is).
class TFontScope {
public:
    explicit TFontScope(int pixelSize) : saved_(QApplication::font()) {
        if (pixelSize <= 0) return;
        QFont font = saved_;
        font.setPixelSize(pixelSize);
        QApplication::setFont(font);
    }
    ~TFontScope() { QApplication::setFont(saved_); }
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;

private:
    QFont saved_;
};

struct TSetting {
    TLocale locale;
    int fontPixels;  // 0: the platform's font
};

std::string SettingName(const ::testing::TestParamInfo<TSetting>& info) {
    return std::string(LocaleName(info.param.locale)) +
           (info.param.fontPixels > 0 ? "_Font" + std::to_string(info.param.fontPixels) + "px" : "_PlatformFont");
}

void PrintTo(const TSetting& s, std::ostream* os) { *os << LocaleName(s.locale) << ", font " << s.fontPixels; }

class TypeTabs : public ::testing::TestWithParam<TSetting> {
protected:
    void SetUp() override { tabs = w.Find<QTabWidget>("TabControl1"); }

    void ExpectAllSeen(const std::string& what) {
        const auto cuts = CutTexts(*w);
        EXPECT_TRUE(cuts.empty()) << what << ":\n" << Joined(cuts);
    }

    // Puts text into an entry field as the user types it.
    void Enter(const char* field, const QString& text) {
        auto* edit = w.Find<QLineEdit>(field);
        edit->clear();
        testing_support::Type(edit, text);
        EXPECT_EQ(edit->text(), text) << field;
    }

    TLocaleScope locale{GetParam().locale};
    TFontScope font{GetParam().fontPixels};
    testing_support::TRecorders recorders;
    TWindow w;
    QTabWidget* tabs = nullptr;
};

TEST_P(TypeTabs, EveryTextOfTheBytesTabIsSeenWhole) {
    testing_support::ShowTab(tabs, 0);
    ExpectAllSeen("at start");
    auto* type = w.Find<QComboBox>("cbTypeData1");
    for (const TTypeTexts& t : LongestTexts(w.Find<QLabel>("laResult1_1")->font())) {
        Choose(type, t.type);
        ExpectAllSeen(std::string(t.name) + " chosen");
        for (const QString& decimal : t.decimals) {
            SCOPED_TRACE((QString::fromLatin1(t.name) + u' ' + decimal).toStdString());
            Enter("edDigit1", decimal);
            Click(w.Find<QWidget>("sbDecBytes"));
            // The bytes back to the decimal text, through the byte field.
            const QString low = w.Find<QLabel>("laResult1_1")->text();
            Enter("edBytes", low.left(low.indexOf(QStringLiteral("  "))));
            Click(w.Find<QWidget>("sbBytesDec"));
            EXPECT_EQ(w.Find<QLabel>("laResult3_1")->text(), decimal);
            ExpectAllSeen("after " + decimal.toStdString());
        }
    }
    EXPECT_TRUE(recorders.Messages().empty());
    EXPECT_TRUE(recorders.Exceptions().empty());
}

TEST_P(TypeTabs, EveryTextOfTheBitsTabIsSeenWhole) {
    testing_support::ShowTab(tabs, 1);
    ExpectAllSeen("at start");
    auto* type = w.Find<QComboBox>("cbTypeData2");
    for (const TTypeTexts& t : LongestTexts(w.Find<QLabel>("laResult2_2")->font())) {
        Choose(type, t.type);
        ExpectAllSeen(std::string(t.name) + " chosen");
        for (const QString& decimal : t.decimals) {
            SCOPED_TRACE((QString::fromLatin1(t.name) + u' ' + decimal).toStdString());
            Enter("edDigit2", decimal);
            Click(w.Find<QWidget>("sbDecBin"));
            // The bits back to the decimal text, typed into the bit field.
            Enter("edBin", w.Find<QLabel>("laResult1_2")->text().trimmed());
            Click(w.Find<QWidget>("sbBinDec"));
            EXPECT_EQ(w.Find<QLabel>("laResult2_2")->text(), decimal);
            ExpectAllSeen("after " + decimal.toStdString());
        }
    }
    EXPECT_TRUE(recorders.Messages().empty());
    EXPECT_TRUE(recorders.Exceptions().empty());
}

// The platform's font under both number formats, and a larger desktop font.
INSTANTIATE_TEST_SUITE_P(Settings, TypeTabs,
                         ::testing::Values(TSetting{TLocale::C, 0}, TSetting{TLocale::Russian, 0},
                                           TSetting{TLocale::Russian, 15}),
                         SettingName);

// The about panel, laid over each tab in turn.
TEST_P(TypeTabs, EveryTextOfTheAboutPanelIsSeenWhole) {
    auto* about = w.Find<QWidget>("loAbout");
    for (int tab = 0; tab < 3; ++tab) {
        testing_support::ShowTab(tabs, tab);
        w.Find<QAction>("N3")->trigger();
        ASSERT_TRUE(about->isVisible());
        ExpectAllSeen("about panel over tab " + std::to_string(tab));
    }
}

// --- The keypad ---

// One pair of bases with a long input: `digits` whole digits and `fraction`
// digits after the point, all the base's highest digit, typed with input and
// output grouping on or off.
struct TKeypadCase {
    int in;   // item index of cbIn: 0 base 2, 1 base 8, 2 base 10, 3 base 16
    int out;  // item index of cbOut
    int digits;
    int fraction;
    bool grouped;
    TLocale locale;
};

const char* const kBaseNames[] = {"Bin", "Oct", "Dec", "Hex"};
const char kHighestDigit[] = {'1', '7', '9', 'F'};

std::string KeypadCaseName(const ::testing::TestParamInfo<TKeypadCase>& info) {
    const TKeypadCase& c = info.param;
    return std::string(kBaseNames[c.in]) + "To" + kBaseNames[c.out] + "_" + std::to_string(c.digits) + "d" +
           std::to_string(c.fraction) + "f" + (c.grouped ? "_Grouped" : "_Plain") + "_" + LocaleName(c.locale);
}

void PrintTo(const TKeypadCase& c, std::ostream* os) {
    *os << kBaseNames[c.in] << " to " << kBaseNames[c.out] << ", " << c.digits << " + " << c.fraction
        << " digits, " << (c.grouped ? "grouped" : "plain") << ", " << LocaleName(c.locale);
}

class KeypadLongNumbers : public ::testing::TestWithParam<TKeypadCase> {
protected:
    TLocaleScope locale{GetParam().locale};
    testing_support::TRecorders recorders;
    TWindow w;
};

// The input is set up to its last key, which is then clicked, so the tab
// regroups and converts the whole number as after typing it key by key.
TEST_P(KeypadLongNumbers, BothNumbersAreSeenWhole) {
    const TKeypadCase& c = GetParam();
    testing_support::ShowTab(w.Find<QTabWidget>("TabControl1"), 2);
    Choose(w.Find<QComboBox>("cbIn"), c.in);
    Choose(w.Find<QComboBox>("cbOut"), c.out);
    if (!c.grouped) {
        Click(w.Find<QLabel>("imSpacesInOn"));
        Click(w.Find<QLabel>("imSpacesOutOn"));
    }
    const QChar digit = QLatin1Char(kHighestDigit[c.in]);
    QString typed(c.digits, digit);
    if (c.fraction > 0) typed += QLatin1Char('.') + QString(c.fraction, digit);
    auto* la_1 = w.Find<QLabel>("la_1");
    la_1->setText(typed.chopped(1));
    Click(w.Find<QLabel>(("la_button_" + QString(digit)).toLatin1().constData()));
    ASSERT_EQ(QString(la_1->text()).remove(u' '), typed);
    ASSERT_TRUE(recorders.Exceptions().empty()) << ::testing::PrintToString(recorders.Exceptions());
    const QString out = w.Find<QLabel>("la_2")->text();
    EXPECT_GT(out.size(), 0);
    EXPECT_EQ(out.contains(u' '), c.grouped);

    const auto cuts = CutTexts(*w);
    EXPECT_TRUE(cuts.empty()) << Joined(cuts);
}

std::vector<TKeypadCase> KeypadCases() {
    std::vector<TKeypadCase> cases;
    for (TLocale locale : {TLocale::C, TLocale::Russian})
        for (int in = 0; in < 4; ++in)
            for (int out = 0; out < 4; ++out) {
                if (in == out) continue;
                // Enough digits for several lines of the widest output.
                const int digits = in == 0 ? 300 : 80;
                cases.push_back({in, out, digits, 24, true, locale});
                cases.push_back({in, out, digits, 24, false, locale});
            }
    // Equal bases: the input comes back as the output.
    cases.push_back({0, 0, 400, 40, true, TLocale::C});
    cases.push_back({3, 3, 200, 40, false, TLocale::Russian});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BasePairs, KeypadLongNumbers, ::testing::ValuesIn(KeypadCases()), KeypadCaseName);

// The conversions give the same texts whatever the number formats: the
// keypad's numbers always use "." as their point.
TEST(KeypadLocales, TextsDoNotDependOnTheNumberFormat) {
    const QString input = QStringLiteral("FEDCBA9876543210.0123456789ABCDEF");
    std::map<int, QString> byBase[2];
    for (TLocale locale : {TLocale::C, TLocale::Russian}) {
        TLocaleScope scope(locale);
        testing_support::TRecorders recorders;
        TWindow w;
        testing_support::ShowTab(w.Find<QTabWidget>("TabControl1"), 2);
        Choose(w.Find<QComboBox>("cbIn"), 3);
        auto* la_1 = w.Find<QLabel>("la_1");
        la_1->setText(input.chopped(1));
        Click(w.Find<QLabel>("la_button_F"));
        for (int out = 0; out < 3; ++out) {
            Choose(w.Find<QComboBox>("cbOut"), out);
            byBase[static_cast<int>(locale)][out] = w.Find<QLabel>("la_2")->text();
        }
    }
    EXPECT_EQ(byBase[0], byBase[1]);
    EXPECT_TRUE(byBase[0][2].contains(u'.'));
}

}  // namespace
