// The program's own start-up, seen from inside: runs the main block exactly as
// the entry does, and once the window shows, writes on standard output what the
// running program holds, then closes the window.
//
//   separator <c>            the arithmetic library's decimal separator
//   keypad <in> <keys> <out> <text>
//                            the output label after the keys were clicked on
//                            the keypad with input base <in>, output base <out>
//
// program_test runs it in a child process under different locales.
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "Hooks.h"
#include "Program.h"
#include "UFmZerbicLinux.h"

namespace {

struct TKeypadRun {
    int inIndex;  // item index of cbIn and cbOut: 0 base 2, 1 base 8, 2 base 10, 3 base 16
    const char* keys;
    int outIndex;
};

// Fractions whose digits come from the library's texts with the separator in
// them (the zero tests and the digits of every remainder).
const TKeypadRun kKeypadRuns[] = {{2, "0.1", 0}, {3, "A.8", 2}, {3, "FF.8", 1}, {2, "0.1234", 0}};

QLabel* Key(TfmZerbicLinux& w, char key) {
    const QString name = key == '.' ? QStringLiteral("la_button_Point") : QStringLiteral("la_button_%1").arg(key);
    return w.findChild<QLabel*>(name);
}

void Click(QWidget* widget) {
    if (widget) QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void Report(TfmZerbicLinux& w) {
    std::printf("separator %c\n", bignum::FormatSettings().DecimalSeparator);
    w.TabControl1->setCurrentIndex(2);
    for (const TKeypadRun& run : kKeypadRuns) {
        Click(w.la_button_Clear);
        w.cbIn->setCurrentIndex(run.inIndex);
        w.cbOut->setCurrentIndex(run.outIndex);
        for (const char* k = run.keys; *k; ++k) Click(Key(w, *k));
        std::printf("keypad %s %s %s %s\n", qUtf8Printable(w.cbIn->currentText()), run.keys,
                    qUtf8Printable(w.cbOut->currentText()), qUtf8Printable(w.la_2->text()));
    }
    std::fflush(stdout);
}

// Waits for the main window to be created and shown by the event loop.
void ReportOnceShown() {
    if (!fmZerbicLinux || !fmZerbicLinux->isVisible()) {
        QTimer::singleShot(10, &ReportOnceShown);
        return;
    }
    Report(*fmZerbicLinux);
    fmZerbicLinux->close();
}

// Runs when the program creates its application object.
void OnApplicationCreated() { QTimer::singleShot(0, &ReportOnceShown); }

}  // namespace

int main(int argc, char* argv[]) {
    qAddPreRoutine(&OnApplicationCreated);
    return RunProgram(argc, argv);
}
