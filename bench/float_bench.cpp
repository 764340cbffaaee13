// Text in and out and rounding of big floats with 10^3 to 10^5 digits; each
// should grow linearly with the digit count.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"

namespace {

using namespace bignum;

void StartModules() {
    static const bool started = [] {
        BigIntegersInit();
        BigFloatsInit();
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

// A number text with n random digits, the point after the first third.
std::string NumberText(int64_t n) {
    std::mt19937_64 gen(static_cast<uint64_t>(n));
    std::string text(static_cast<std::size_t>(n), '0');
    for (char& c : text) c = static_cast<char>('0' + gen() % 10);
    text[0] = '7';
    text.insert(static_cast<std::size_t>(n / 3), 1, '.');
    return "-" + text;
}

void BM_TextIn(benchmark::State& state) {
    StartModules();
    const std::string text = NumberText(state.range(0));
    TBigFloat x;
    for (auto _ : state) {
        x.Assign(text);
        benchmark::DoNotOptimize(x.exponent);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextIn)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// The precision setting is at most 65535 digits, so the views write up to that
// many, after the whole mantissa has been turned into digits.
void BM_TextOut(benchmark::State& state, TView view) {
    StartModules();
    TBigFloat x(65535);
    x.Assign(NumberText(state.range(0)));
    x.exponent = view == TView::normal ? 1000 : 40000;
    for (auto _ : state) benchmark::DoNotOptimize(x.ConvertToString(view));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_TextOut, Normal, TView::normal)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_TextOut, Scientific, TView::Scientific)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Times round(x) on a number of the given digit count; the copy that
// restores the value each time is not timed.
template <class Round>
void TimeRounding(benchmark::State& state, Round round) {
    StartModules();
    TBigFloat source;
    source.Assign(NumberText(state.range(0)));
    TBigFloat x;
    for (auto _ : state) {
        state.PauseTiming();
        x.Assign(source);
        state.ResumeTiming();
        round(x);
        benchmark::DoNotOptimize(x.exponent);
    }
    state.SetComplexityN(state.range(0));
}

// Rounds to half the digits; the cut falls inside a limb, so the mantissa is
// first shifted by a few digits.
void BM_RoundToPrec(benchmark::State& state) {
    const auto digits = static_cast<int32_t>(state.range(0) / 2 + 1);
    TimeRounding(state, [digits](TBigFloat& x) { x.RoundToPrec(digits); });
}
BENCHMARK(BM_RoundToPrec)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Round to a number of decimals far from the digits: x = 2000000000 keeps
// every digit, x = -2000000000 drops every one, and the middle case cuts
// among the digits. Each costs what the number's own digits cost, whatever
// x is.
void BM_RoundDecimals(benchmark::State& state, int32_t places) {
    TimeRounding(state, [places](TBigFloat& x) { x.Round(places); });
}
BENCHMARK_CAPTURE(BM_RoundDecimals, KeepsEveryDigit, 2000000000)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundDecimals, DropsEveryDigit, -2000000000)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundDecimals, AmongTheDigits, 10)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
