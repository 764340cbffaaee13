// Speed of the keypad's base conversion through the main window.
//
// The runs go through the main window's conversion on the offscreen platform
// while a timer asks the window to repaint every 10 ms, so they include the
// event processing that keeps the window painting; the counter "paints" is the
// number of repaints of the output label during one conversion (about one per
// 10 ms shows that the window kept painting all along). The same numbers
// without the window are measured by zerbic_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include "UFmZerbicLinux.h"
#include "zerbic_bench_inputs.h"

namespace {

using zerbic_bench::RandomDigits;

const zerbic_bench::LibraryUp libraryUp;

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
    static char name[] = "bench_window_zerbic";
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
