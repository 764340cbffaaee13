// Speed of the big-integer products and of decimal text in and out (at two
// lengths, to show that text in and out grow linearly).
//
// Products report the time per limb product: two N-digit operands of six-digit
// limbs make (N/6)^2 = N^2/36 limb products.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "BigIntegers.h"
#include "IntegerMultDetail.h"

using namespace bignum;

namespace {

std::string RandomDigits(std::size_t n, uint64_t seed) {
    std::mt19937_64 gen(seed);
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + gen() % 10);
    s[0] = static_cast<char>('1' + gen() % 9);
    return s;
}

TInteger RandomInteger(std::size_t digits, uint64_t seed) {
    SetBaseVal(1000000);
    TInteger v;
    v.Assign(RandomDigits(digits, seed));
    return v;
}

void ReportLimbProducts(benchmark::State& state, double digits) {
    const double limbProducts = digits * digits / 36.0;
    state.counters["s_per_limb_product"] =
        benchmark::Counter(limbProducts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times the product of two random operands of the given length with the
// product kernel currently selected.
void TimeProduct(benchmark::State& state, std::size_t digits) {
    const TInteger a = RandomInteger(digits, 1);
    const TInteger b = RandomInteger(digits, 2);
    for (auto _ : state) {
        TInteger r = a;
        r.Mult(b);
        benchmark::DoNotOptimize(r.Digits().data());
    }
    ReportLimbProducts(state, static_cast<double>(digits));
}

void BM_Mult(benchmark::State& state) { TimeProduct(state, static_cast<std::size_t>(state.range(0))); }
BENCHMARK(BM_Mult)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

// The same product through each kernel (0 portable, 1 SSE2, 2 AVX2, 3 AVX-512),
// for the figures of processors without the widest vectors.
void BM_MultKernel(benchmark::State& state) {
    const auto kernel = static_cast<detail::ProductKernel>(state.range(0));
    if (!detail::UseProductKernel(kernel)) {
        state.SkipWithError("kernel not available on this processor");
        return;
    }
    TimeProduct(state, static_cast<std::size_t>(state.range(1)));
    detail::UseProductKernel(detail::BestProductKernel());
}
BENCHMARK(BM_MultKernel)->ArgsProduct({{0, 1, 2, 3}, {1000, 10000}})->Unit(benchmark::kMicrosecond);

// Square beside Mult of the same operand by itself, through each kernel (0
// portable, 1 SSE2, 2 AVX2, 3 AVX-512) at 10^3, 10^4 and 10^5 digits. Square
// does about half the limb products of Mult; both counters divide by N^2/36,
// so Square's time over Mult's is the ratio of the two rows. Compare medians
// of repetitions taken in one run.
template <bool kSquare>
void TimeSquareOrSelfProduct(benchmark::State& state) {
    const auto kernel = static_cast<detail::ProductKernel>(state.range(0));
    if (!detail::UseProductKernel(kernel)) {
        state.SkipWithError("kernel not available on this processor");
        return;
    }
    const auto digits = static_cast<std::size_t>(state.range(1));
    const TInteger a = RandomInteger(digits, 3);
    for (auto _ : state) {
        TInteger r = a;
        if constexpr (kSquare) {
            r.Square();
        } else {
            r.Mult(r);
        }
        benchmark::DoNotOptimize(r.Digits().data());
    }
    ReportLimbProducts(state, static_cast<double>(digits));
    detail::UseProductKernel(detail::BestProductKernel());
}

void BM_SelfMult(benchmark::State& state) { TimeSquareOrSelfProduct<false>(state); }
void BM_Square(benchmark::State& state) { TimeSquareOrSelfProduct<true>(state); }
BENCHMARK(BM_SelfMult)->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Square)->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);

void BM_TextIn(benchmark::State& state) {
    SetBaseVal(1000000);
    const std::string text = RandomDigits(static_cast<std::size_t>(state.range(0)), 4);
    TInteger r;
    for (auto _ : state) {
        r.Assign(text);
        benchmark::DoNotOptimize(r.Digits().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TextIn)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TextOut(benchmark::State& state) {
    const TInteger a = RandomInteger(static_cast<std::size_t>(state.range(0)), 5);
    for (auto _ : state) {
        std::string text = a.ConvertToDecimalString(false);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TextOut)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
