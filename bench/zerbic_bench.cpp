// Speed of the keypad's base conversion.
//
// The plain runs call the conversion without a window. The Window runs go
// through the main window's conversion on the offscreen platform while a timer
// asks the window to repaint every 10 ms, so they include the event processing
// that keeps the window painting; the counter "paints" is the number of
// repaints of the output label during one conversion (about one per 10 ms
// shows that the window kept painting all along).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <random>

#include "BigFloats.h"
#include "UFmZerbicLinux.h"
#include "Zerbic.h"

namespace {

const char kDigits[] = "0123456789ABCDEF";

QString RandomDigits(int base, int count, unsigned seed, bool leadingNonZero) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> digit(0, base - 1);
    QString s;
    for (int i = 0; i < count; ++i) {
        int d = digit(gen);
        if (i == 0 && leadingNonZero && d == 0) d = 1;
        s += QLatin1Char(kDigits[d]);
    }
    return s;
}

struct LibraryUp {
    LibraryUp() {
        bignum::BigIntegersInit();
        bignum::BigFloatsInit();
    }
} const libraryUp;

void Convert(benchmark::State& state, int src, const QString& number, int trg, int precision) {
    for (auto _ : state) benchmark::DoNotOptimize(zerbic::Zerbic(src, number, trg, precision));
    state.counters["input_digits"] = static_cast<double>(number.size());
}

// The acceptance cases.
void BM_Hex20Frac10ToBinary(benchmark::State& state) {
    const QString number = RandomDigits(16, 20, 1, true) + "." + RandomDigits(16, 10, 2, false);
    Convert(state, 16, number, 2, 4 * 10);
}
BENCHMARK(BM_Hex20Frac10ToBinary)->Unit(benchmark::kMicrosecond);

void BM_Binary300ToDecimal(benchmark::State& state) {
    Convert(state, 2, RandomDigits(2, 300, 3, true), 10, 0);
}
BENCHMARK(BM_Binary300ToDecimal)->Unit(benchmark::kMillisecond);

// Figures by input length: whole parts and fractions, n digits each.
void BM_WholeBinaryToDecimal(benchmark::State& state) {
    Convert(state, 2, RandomDigits(2, static_cast<int>(state.range(0)), 4, true), 10, 0);
}
void BM_WholeDecimalToHex(benchmark::State& state) {
    Convert(state, 10, RandomDigits(10, static_cast<int>(state.range(0)), 5, true), 16, 0);
}
void BM_WholeHexToBinary(benchmark::State& state) {
    Convert(state, 16, RandomDigits(16, static_cast<int>(state.range(0)), 6, true), 2, 0);
}
void BM_FracDecimalToBinary(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Convert(state, 10, "0." + RandomDigits(10, n, 7, false), 2, 4 * n);
}
void BM_FracHexToDecimal(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Convert(state, 16, "0." + RandomDigits(16, n, 8, false), 10, 4 * n);
}
BENCHMARK(BM_WholeBinaryToDecimal)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDecimalToHex)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeHexToBinary)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FracDecimalToBinary)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FracHexToDecimal)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Counts paint events of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_zerbic";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The window's conversion, with the window shown on its keypad tab and its
// output label asked to repaint every 10 ms while the conversion runs.
void WindowConvert(benchmark::State& state, int src, const QString& number, int trg, int precision) {
    App();
    TfmZerbicLinux window;
    window.TabControl1->setCurrentIndex(2);  // the keypad tab, so la_2 is on screen
    window.show();
    QApplication::processEvents();
    PaintCounter counter;
    window.la_2->installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.la_2->update(); });
    repaint.start(10);
    for (auto _ : state) benchmark::DoNotOptimize(window.Zerbic(src, number, trg, precision));
    repaint.stop();
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["input_digits"] = static_cast<double>(number.size());
}

void BM_WindowWholeHexToBinary(benchmark::State& state) {
    WindowConvert(state, 16, RandomDigits(16, static_cast<int>(state.range(0)), 6, true), 2, 0);
}
BENCHMARK(BM_WindowWholeHexToBinary)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The longest of the figures: 1000 hexadecimal digits after the point.
void BM_WindowFracHexToDecimal(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WindowConvert(state, 16, "0." + RandomDigits(16, n, 8, false), 10, 4 * n);
}
BENCHMARK(BM_WindowFracHexToDecimal)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
