// Speed of big-integer division, hexadecimal text and number theory.
//
// The long division of a 2N-digit number by an N-digit one is measured next to
// two N-digit products (BM_TwoProducts), its yardstick: the division should
// cost no more than the pair. Hexadecimal text is measured both ways on
// 10^4-digit values, ModPow on 1024-bit operands, and a 512-bit random prime.
#include <benchmark/benchmark.h>

#include <string>

#include "BigIntegers.h"
#include "Hooks.h"

using namespace bignum;

namespace {

// A random value of exactly the given number of decimal digits.
TInteger Digits(int64_t count, uint64_t seed) {
    RandSeed(seed);
    TInteger v;
    v.RandomOfSize(static_cast<int32_t>(count));
    return v;
}

// A random value of exactly the given number of bits (top bit set).
TInteger Bits(int32_t bits, uint64_t seed) {
    RandSeed(seed);
    TInteger top(2);
    top.Pow(bits - 1);
    TInteger v;
    v.Random(top);
    v.Add(top);
    return v;
}

void BM_LongDivision(benchmark::State& state) {
    const int64_t n = state.range(0);
    const TInteger x = Digits(2 * n, 1);
    const TInteger y = Digits(n, 2);
    TInteger q, r;
    for (auto _ : state) {
        q.Assign(x);
        q.DivideRem(y, r);
        benchmark::DoNotOptimize(q.Digits().data());
    }
    state.SetLabel("2N / N digits");
}
BENCHMARK(BM_LongDivision)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TwoProducts(benchmark::State& state) {
    const int64_t n = state.range(0);
    const TInteger a = Digits(n, 3);
    const TInteger b = Digits(n, 4);
    TInteger p;
    for (auto _ : state) {
        p.Assign(a);
        p.Mult(b);
        p.Assign(b);
        p.Mult(a);
        benchmark::DoNotOptimize(p.Digits().data());
    }
    state.SetLabel("2 x (N x N digits)");
}
BENCHMARK(BM_TwoProducts)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HexOut(benchmark::State& state) {
    const TInteger x = Digits(state.range(0), 5);
    for (auto _ : state) benchmark::DoNotOptimize(x.ConvertToHexString());
}
BENCHMARK(BM_HexOut)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HexIn(benchmark::State& state) {
    const std::string text = Digits(state.range(0), 6).ConvertToHexString();
    TInteger x;
    for (auto _ : state) benchmark::DoNotOptimize(x.AssignHex(text));
}
BENCHMARK(BM_HexIn)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ModPow1024(benchmark::State& state) {
    const TInteger base = Bits(1024, 7);
    const TInteger exponent = Bits(1024, 8);
    TInteger modulus = Bits(1024, 9);
    if (!modulus.IsOdd()) modulus.Add(int64_t{1});
    TInteger x;
    for (auto _ : state) {
        x.Assign(base);
        x.ModPow(exponent, modulus);
        benchmark::DoNotOptimize(x.Digits().data());
    }
}
BENCHMARK(BM_ModPow1024)->Unit(benchmark::kMillisecond);

// The candidates are random, so the time per prime varies from run to run;
// many iterations give a stable mean.
void BM_AssignRandomPrime512(benchmark::State& state) {
    const bool exactLength = state.range(0) != 0;
    TInteger p;
    for (auto _ : state) benchmark::DoNotOptimize(p.AssignRandomPrime(512, "", exactLength));
    state.SetLabel(exactLength ? "exactly 512 bits" : "any length");
}
BENCHMARK(BM_AssignRandomPrime512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
