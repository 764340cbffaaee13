// Products, quotients and square roots of big floats at 100, 1000 and 10000
// significant digits. bench/farith_compare.py runs these beside Python's
// decimal module at the same precision.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BigFloats.h"

using bignum::TBigFloat;

namespace {

// digits pseudo-random decimal digits (none zero at the ends), reproducible.
std::string Digits(int digits, uint64_t seed) {
    std::string s;
    s.reserve(static_cast<size_t>(digits));
    for (int i = 0; i < digits; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        s.push_back(static_cast<char>('1' + (seed >> 33) % 9));
    }
    return s;
}

// A number of `digits` digits with a few of them before the point.
void Operand(TBigFloat& x, int digits, uint64_t seed, int32_t exponent) {
    x.decpart.Assign(Digits(digits, seed));
    x.exponent = exponent;
    x.SetSigDigits(digits);
}

// Times op(x) on a fresh copy x of the first operand (n digits, 3 before the
// point), b being the second (n digits, 2 zeros after the point).
template <class Op>
void Time(benchmark::State& state, Op op) {
    const int n = static_cast<int>(state.range(0));
    TBigFloat a, b, x;
    Operand(a, n, 1, 3);
    Operand(b, n, 2, -2);
    for (auto _ : state) {
        x.Assign(a);
        op(x, b, n);
        benchmark::DoNotOptimize(x.exponent);
    }
}

void BM_Mult(benchmark::State& state) {
    Time(state, [](TBigFloat& x, const TBigFloat& b, int) { x.Mult(b); });
}

void BM_MultRounded(benchmark::State& state) {
    Time(state, [](TBigFloat& x, const TBigFloat& b, int n) { x.Mult(b, n); });
}

void BM_Divide(benchmark::State& state) {
    Time(state, [](TBigFloat& x, const TBigFloat& b, int n) { x.Divide(b, n); });
}

void BM_Reciprocal(benchmark::State& state) {
    Time(state, [](TBigFloat& x, const TBigFloat&, int n) { x.Reciprocal(n); });
}

void BM_Sqrt(benchmark::State& state) {
    Time(state, [](TBigFloat& x, const TBigFloat&, int n) { x.Sqrt(n); });
}

// A 20-digit base raised to the power n / 10 at n digits.
void BM_IntPower(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBigFloat a, x;
    Operand(a, 20, 3, 1);
    for (auto _ : state) {
        x.Assign(a);
        x.IntPower(n / 10, n);
        benchmark::DoNotOptimize(x.exponent);
    }
}

}  // namespace

BENCHMARK(BM_Mult)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultRounded)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Divide)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reciprocal)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqrt)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntPower)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
