// The platform layer's widget side: event dispatch and binding, key
// suppression, clickable widgets, message dialogs, the clipboard and the
// process runner. Its text helpers are tested in tests/unit/sys_utils_test.cpp.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "Events.h"
#include "Recorders.h"
#include "Window.h"

using namespace testing_support;

namespace {

// A form whose handlers record what reached them.
class TProbeForm : public QWidget {
    Q_OBJECT
public:
    QStringList calls;
    // Each key's character is compared with this one; the Backspace test sets it to 8 to reach
    // that key.
    QChar suppress;      // the key-down handler suppresses this character
    // When set, ButtonClick throws after logging "click", so "after throw" never reaches calls;
    // this shows that the exception ends the handler at the throw.
    bool throwOnClick = false;
    // The edit's text as the key-up handler saw it, which shows whether the key's character had
    // already been applied or dropped by then.
    QString textAtKeyUp;

public Q_SLOTS:
    // Bound by name through the OnClick property; per the bind-error cases below, a click handler
    // must take exactly one QObject*, the sender.
    void ButtonClick(QObject* Sender) {
        calls << "click " + Sender->objectName();
        if (throwOnClick) throw std::runtime_error("Ошибка обработчика");
        calls << "after throw";
    }
    void LabelClick(QObject* Sender) { calls << "label click " + Sender->objectName(); }
    // Mouse handlers take the button, the modifiers and two floats; the log holds int(Button), so
    // the left button appears as 1 and the right as 2.
    void LabelMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, float, float) {
        calls << QStringLiteral("down %1").arg(int(Button));
    }
    void LabelMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, float, float) {
        calls << QStringLiteral("up %1").arg(int(Button));
    }
    // Key and KeyChar arrive by reference so the handler can change them; setting KeyChar to
    // QChar(0) makes the platform drop that character, and a by-value signature is rejected at
    // bind time (the KeyDownByValue case).
    void EditKeyDown(QObject*, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers) {
        calls << QStringLiteral("keydown %1 %2").arg(Key).arg(KeyChar.unicode());
        if (KeyChar == suppress) KeyChar = QChar(0);
    }
    // The cast holds because only the line edit carries OnKeyUp.
    void EditKeyUp(QObject* Sender, quint16&, QChar&, Qt::KeyboardModifiers) {
        textAtKeyUp = static_cast<QLineEdit*>(Sender)->text();
    }
};

// The children are members declared after form, so form exists when they are created with it as
// parent; form owns and deletes them, and the raw pointers own nothing.
struct TProbe {
    TProbeForm form;
    QPushButton* button = new QPushButton(&form);
    QLabel* label = new QLabel(QStringLiteral("link"), &form);
    QLineEdit* edit = new QLineEdit(&form);

    // The On* properties must be set before platform::BindEvents reads them; the label gets real
    // geometry so a release at (-5,-5) falls outside it.
    TProbe() {
        button->setObjectName("button");
        button->setProperty("OnClick", "ButtonClick");
        label->setObjectName("label");
        label->setGeometry(0, 40, 80, 20);
        label->setProperty("OnClick", "LabelClick");
        label->setProperty("OnMouseDown", "LabelMouseDown");
        label->setProperty("OnMouseUp", "LabelMouseUp");
        edit->setGeometry(0, 70, 120, 24);
        edit->setProperty("OnKeyDown", "EditKeyDown");
        edit->setProperty("OnKeyUp", "EditKeyUp");
        platform::BindEvents(&form);
        form.resize(200, 120);
        form.show();
    }
};

// TRecorders is created first so the exception shown by the platform is caught in rec instead of a
// real box.
TEST(Events, ExceptionInAHandlerIsShownAndStopsTheHandler) {
    TRecorders rec;
    TProbe p;
    p.form.throwOnClick = true;
    Click(p.button);
    // Only "click button": the throw cut the handler short before "after throw".
    EXPECT_EQ(p.form.calls, QStringList{"click button"});
    EXPECT_EQ(rec.Exceptions(), std::vector<QString>{QStringLiteral("Ошибка обработчика")});
    // The loop goes on: the next click runs normally.
    p.form.throwOnClick = false;
    Click(p.button);
    EXPECT_EQ(p.form.calls, (QStringList{"click button", "click button", "after throw"}));
}

TEST(Events, LabelPressReleaseAndClick) {
    TProbe p;
    Click(p.label);
    // A left click gives press, release, then the click, in that order.
    EXPECT_EQ(p.form.calls, (QStringList{"down 1", "up 1", "label click label"}));
    p.form.calls.clear();
    // A right button press and release is no click.
    QTest::mouseClick(p.label, Qt::RightButton);
    EXPECT_EQ(p.form.calls, (QStringList{"down 2", "up 2"}));
    p.form.calls.clear();
    // A release outside the label is no click either.
    QTest::mousePress(p.label, Qt::LeftButton);
    // (-5,-5) is relative to the label, so the release lands above and left of it and gives no
    // click.
    QTest::mouseRelease(p.label, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(p.form.calls, (QStringList{"down 1", "up 1"}));
    p.form.calls.clear();
    // A disabled label takes no clicks.
    p.label->setEnabled(false);
    Click(p.label);
    // Neither press, release nor click reaches a handler of a disabled label.
    EXPECT_TRUE(p.form.calls.isEmpty());
}

TEST(Events, KeyCharZeroSuppressesOnlyThatCharacter) {
    TProbe p;
    p.form.suppress = QChar(u'x');
    // Each character goes through the key-down handler; only 'x' is cleared to 0 and never reaches
    // the field.
    Type(p.edit, QStringLiteral("axb"));
    EXPECT_EQ(p.edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(p.form.textAtKeyUp, QStringLiteral("ab"));  // key-up sees the field after the key

    // Keys that bring no character pass and keep working: Left, then Delete.
    p.form.calls.clear();
    // The handler gets 36 for Home and 46 for Delete, both with character 0; Home puts the cursor
    // before "a" and Delete removes it, leaving "b".
    Press(p.edit, Qt::Key_Home);
    Press(p.edit, Qt::Key_Delete);
    EXPECT_EQ(p.edit->text(), QStringLiteral("b"));
    EXPECT_EQ(p.form.calls, (QStringList{"keydown 36 0", "keydown 46 0"}));

    // Backspace brings character 8, and suppressing it blocks the key.
    p.form.suppress = QChar(8);
    Press(p.edit, Qt::Key_End);
    // End puts the cursor after "b"; Backspace arrives with character 8, which is suppressed, so
    // "b" stays.
    Press(p.edit, Qt::Key_Backspace);
    EXPECT_EQ(p.edit->text(), QStringLiteral("b"));
    p.form.suppress = QChar(u'x');
    // With the suppressed character back to 'x', the same Backspace deletes "b".
    Press(p.edit, Qt::Key_Backspace);
    EXPECT_EQ(p.edit->text(), QString());
}

// Slots whose names a form definition might use with the wrong parameters.
class TMismatchForm : public QWidget {
    Q_OBJECT
public Q_SLOTS:
    // Each slot has a name a form might bind, but a signature that does not fit the event it is
    // bound to in the cases below.
    void ClickTakingAnInt(int) {}
    void KeyByValue(QObject*, quint16, QChar, Qt::KeyboardModifiers) {}
    void KeyWithoutShift(QObject*, quint16&, QChar&) {}
    void MouseInDoubles(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {}
    void Changed(QObject*) {}
};

struct TBindErrorCase {
    const char* name;
    const char* event;
    const char* handler;
    bool onButton;     // else on a line edit
    // Only a substring of e.what() is checked, so the case fixes the key part of the message and
    // not its full wording.
    const char* says;  // part of the error's text
    friend void PrintTo(const TBindErrorCase& c, std::ostream* os) { *os << c.name; }
};

class BindError : public ::testing::TestWithParam<TBindErrorCase> {};

TEST_P(BindError, NamesTheHandler) {
    TMismatchForm form;
    // The component is the form's child and is deleted with it; onButton picks which kind of
    // component carries the event.
    QWidget* component = GetParam().onButton ? static_cast<QWidget*>(new QPushButton(&form)) : new QLineEdit(&form);
    component->setObjectName(QStringLiteral("component"));
    component->setProperty(GetParam().event, QString::fromLatin1(GetParam().handler));
    try {
        platform::BindEvents(&form);
        // Reached only when BindEvents accepted a mismatched handler.
        ADD_FAILURE() << "bound";
    } catch (const platform::EBindError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// The lambda names each instance after its case, so names must stay unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Forms, BindError,
    ::testing::Values(
        TBindErrorCase{"UnknownName", "OnClick", "NoSuchHandler", true, "no handler NoSuchHandler(QObject*)"},
        TBindErrorCase{"ClickTakingAnInt", "OnClick", "ClickTakingAnInt", true, "has ClickTakingAnInt(int)"},
        TBindErrorCase{"KeyDownByValue", "OnKeyDown", "KeyByValue", false, "OnKeyDown needs KeyByValue("},
        TBindErrorCase{"KeyUpWithoutShift", "OnKeyUp", "KeyWithoutShift", false,
                       "has KeyWithoutShift(QObject*,quint16&,QChar&)"},
        TBindErrorCase{"MouseInDoubles", "OnMouseDown", "MouseInDoubles", false, "double,double)"},
        TBindErrorCase{"ChangeOnAButton", "OnChange", "Changed", true, "component: OnChange needs a combo box"}),
    [](const auto& info) { return std::string(info.param.name); });

// A combo box's change and a menu item's choice, through their handlers; an
// exception in one is shown and the next event runs normally.
class TSignalForm : public QWidget {
    Q_OBJECT
public:
    QStringList calls;
    bool fail = false;
public Q_SLOTS:
    // Pick(int) would fit a combo box's index signal; "wrong overload" in calls would show that
    // BindEvents picked it instead of Pick(QObject*).
    void Pick(int) { calls << "wrong overload"; }
    void Pick(QObject* Sender) {
        calls << "pick " + Sender->objectName();
        if (fail) throw std::runtime_error("Ошибка выбора");
    }
    void Choose(QObject* Sender) { calls << "choose " + Sender->objectName(); }
};

TEST(Events, ComboChangeAndMenuChoiceReachTheirHandlers) {
    TRecorders rec;
    TSignalForm form;
    auto* combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("combo"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setProperty("OnChange", "Pick");
    // The action sits in a menu that is the form's child; the expected "choose item" shows
    // BindEvents binds it through that menu.
    auto* menu = new QMenu(&form);
    QAction* item = menu->addAction(QStringLiteral("item"));
    item->setObjectName(QStringLiteral("item"));
    item->setProperty("OnClick", "Choose");
    platform::BindEvents(&form);

    // The first change throws inside Pick; it is still logged, recorded once in rec, and the next
    // change runs normally.
    form.fail = true;
    combo->setCurrentIndex(1);
    form.fail = false;
    combo->setCurrentIndex(2);
    item->trigger();
    EXPECT_EQ(form.calls, (QStringList{"pick combo", "pick combo", "choose item"}));
    EXPECT_EQ(rec.Exceptions(), std::vector<QString>{QStringLiteral("Ошибка выбора")});
}

TEST(Dialogs, CloseCallbackRunsBeforeMessageDialogReturns) {
    TRecorders rec;
    // The recorded dialog service answers from this queue instead of showing a box.
    rec.dialogs.answers.push_back(platform::mrYes);
    std::vector<int> results;
    bool returned = false;
    platform::MessageDialog(QStringLiteral("Вопрос?"), platform::TMsgDlgType::mtConfirmation,
                            {platform::TMsgDlgBtn::mbYes, platform::TMsgDlgBtn::mbNo}, platform::TMsgDlgBtn::mbNo,
                            0, [&](int r) {
                                // The callback must run synchronously, before MessageDialog
                                // returns and sets returned.
                                EXPECT_FALSE(returned);
                                results.push_back(r);
                            });
    returned = true;
    EXPECT_EQ(results, std::vector<int>{platform::mrYes});
    ASSERT_EQ(rec.dialogs.boxes.size(), 1u);
    EXPECT_EQ(rec.dialogs.boxes[0].text, QStringLiteral("Вопрос?"));
    EXPECT_EQ(rec.dialogs.boxes[0].defaultButton, platform::TMsgDlgBtn::mbNo);
}

// The desktop's own boxes: answered from a timer while they run modally.
void AnswerBox(std::function<void(QMessageBox*)> answer) {
    // A zero timer fires once the modal box's own event loop runs, when the box is the active
    // modal widget; so AnswerBox must be called before the dialog call, which blocks until the box
    // closes.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

TEST(DesktopDialogs, MessageBoxShowsTheTextWithOk) {
    // nullptr selects the desktop's real boxes; the previous service is returned and restored
    // afterwards.
    const auto saved = platform::SetDialogService(nullptr);  // the real boxes
    QString shown;
    AnswerBox([&](QMessageBox* box) {
        shown = box->text();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    platform::ShowMessage(QStringLiteral("Введите число!"));
    platform::SetDialogService(saved);
    EXPECT_EQ(shown, QStringLiteral("Введите число!"));
}

TEST(DesktopDialogs, ConfirmationAnswersYesOrTheDefaultNo) {
    const auto saved = platform::SetDialogService(nullptr);
    std::vector<int> results;
    const auto ask = [&] {
        platform::MessageDialog(QStringLiteral("Вопрос?"), platform::TMsgDlgType::mtConfirmation,
                                {platform::TMsgDlgBtn::mbYes, platform::TMsgDlgBtn::mbNo}, platform::TMsgDlgBtn::mbNo, 0,
                                [&](int r) { results.push_back(r); });
    };
    AnswerBox([](QMessageBox* box) {
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    ask();
    // With only Yes and No, Escape answers No.
    AnswerBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    ask();
    // Return presses the default button, No, so the three asks give Yes, No, No.
    AnswerBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });  // the default button
    ask();
    platform::SetDialogService(saved);
    EXPECT_EQ(results, (std::vector<int>{platform::mrYes, platform::mrNo, platform::mrNo}));
}

TEST(Clipboard, NoTextIsNotEmptyText) {
    // The desktop clipboard service itself, on the offscreen platform.
    const auto service = platform::DefaultClipboardService();
    // A cleared clipboard holds no text at all, which must read as nullopt, while an empty string
    // set on it reads back as an empty string.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(service->GetClipboard(), std::nullopt);
    service->SetClipboard(QString());
    EXPECT_EQ(service->GetClipboard(), std::optional<QString>(QString()));
    service->SetClipboard(QStringLiteral("1010"));
    EXPECT_EQ(service->GetClipboard(), std::optional<QString>(QStringLiteral("1010")));
    auto* image = new QMimeData;
    image->setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The clipboard takes ownership of the mime data; image-only content again gives nullopt.
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(service->GetClipboard(), std::nullopt);
}

TEST(ProcessRunner, StartsTheProgramWithItsArgumentsUnchangedAndDoesNotWait) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // marker can only appear if some shell ran a command hidden in tricky.
    const QString marker = dir.filePath(QStringLiteral("marker"));
    // One argument whatever it holds: spaces, quotes, a command a shell would run.
    const QString tricky = QStringLiteral("a b; touch %1 $(touch %1) `touch %1` 'q' \"d\" Квиллон").arg(marker);
    // The program writes its second argument once it sees "go", which appears
    // only after StartDetached has returned; a runner that waited for the
    // program would find "gave up" in the output instead.
    const QString script = QStringLiteral(
        "i=0; while [ ! -e \"$1\" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done;"
        "if [ -e \"$1\" ]; then printf '%s' \"$2\"; else printf 'gave up'; fi > \"$3.part\"; mv \"$3.part\" \"$3\"");
    // The word "sh" fills $0 of the -c script, so go, tricky and out become $1, $2 and $3.
    ASSERT_TRUE(platform::StartDetached(QStringLiteral("sh"), {"-c", script, "sh", go, tricky, out}));
    // go is created only now, after StartDetached returned, so a runner that waited for the
    // program would see "gave up".
    QFile(go).open(QIODevice::WriteOnly);
    // Polls for up to 3000 × 10 ms while processing events.
    for (int i = 0; i < 3000 && !QFile::exists(out); ++i) QTest::qWait(10);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), tricky);
    // No ;, $(...) or backtick in the argument was run by a shell.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ProcessRunner, AProgramThatCannotStartIsReportedAsNotStarted) {
    // A program that cannot be started makes StartDetached return false instead of throwing.
    EXPECT_FALSE(platform::StartDetached(QStringLiteral("quillon-no-such-program"), {QStringLiteral("x")}));
}

}  // namespace

#include "platform_test.moc"
