// Speed of the keypad's base conversion, called without a window (the runs
// through the window, with its event processing, are in window_zerbic_bench).
#include <benchmark/benchmark.h>

#include <QString>

#include "Zerbic.h"
#include "zerbic_bench_inputs.h"

namespace {

using zerbic_bench::RandomDigits;

// Being a namespace-scope object, it is built before any benchmark runs, so the integer start-up
// and then the float start-up (which relies on the integer one) have both happened by the time
// Convert first calls the converter.
const zerbic_bench::LibraryUp libraryUp;

void Convert(benchmark::State& state, int src, const QString& number, int trg, int precision) {
    for (auto _ : state) benchmark::DoNotOptimize(zerbic::Zerbic(src, number, trg, precision));
    // The counter counts every character, including the point: the hex case reports 20 + 1 + 10 =
    // 31.
    state.counters["input_digits"] = static_cast<double>(number.size());
}

// The acceptance cases.
void BM_Hex20Frac10ToBinary(benchmark::State& state) {
    // Fixed seeds 1 and 2 give the same digits on every run; only the whole part is kept from
    // starting with 0.
    const QString number = RandomDigits(16, 20, 1, true) + "." + RandomDigits(16, 10, 2, false);
    // Precision 4 * 10 = 40 matches four binary places for each of the 10 hex fraction digits.
    Convert(state, 16, number, 2, 4 * 10);
}
BENCHMARK(BM_Hex20Frac10ToBinary)->Unit(benchmark::kMicrosecond);

void BM_Binary300ToDecimal(benchmark::State& state) {
    Convert(state, 2, RandomDigits(2, 300, 3, true), 10, 0);
}
BENCHMARK(BM_Binary300ToDecimal)->Unit(benchmark::kMillisecond);

// Figures by input length: whole parts and fractions, n digits each.
void BM_WholeBinaryToDecimal(benchmark::State& state) {
    // Each benchmark has its own seed (4 to 8), and state.range(0) is the Arg value.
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
    // The "0." prefix makes a pure fraction, and the precision grows with it, so n = 100 asks for
    // 400.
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

}  // namespace
