/*
 * Times bignum::Random(1000000) calls, after seeding it with 1.
 */
#include <benchmark/benchmark.h>

#include "Hooks.h"

static void BM_Random(benchmark::State& state) {
    bignum::RandSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(bignum::Random(1000000));
}
BENCHMARK(BM_Random);
