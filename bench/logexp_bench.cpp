// Speed of the library's start-up (limb bases, pool of temporaries and the
// cached constants) and of Exp and Log. bench/logexp_compare.py runs the Exp
// and Log cases beside Python's decimal at the same precisions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"

using namespace bignum;

namespace {

// The arguments logexp_compare.py gives Python as well.
const std::string kExpArgument = "1.2345678901234567";
const std::string kLogArgument = "12345.678";

void StartLibrary() {
    static const bool started = [] {
        BigIntegersInit();
        BigFloatsInit();
        return true;
    }();
    (void)started;
}

// The whole start-up of the arithmetic modules, as the program entry runs it.
void BM_StartUp(benchmark::State& state) {
    StartLibrary();
    for (auto _ : state) {
        state.PauseTiming();
        BigFloatsDone();
        BigIntegersDone();
        state.ResumeTiming();
        BigIntegersInit();
        BigFloatsInit();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

template <void (TBigFloat::*Function)(int32_t)>
void RunAtPrecision(benchmark::State& state, const std::string& argument) {
    StartLibrary();
    const auto digits = static_cast<int32_t>(state.range(0));
    TBigFloat arg;
    arg.Assign(argument);
    TBigFloat x;
    x.Assign(arg);
    (x.*Function)(digits);  // grows the constant cache once, outside the timing
    for (auto _ : state) {
        x.Assign(arg);
        (x.*Function)(digits);
        benchmark::DoNotOptimize(x.exponent);
    }
}

void BM_Exp(benchmark::State& state) { RunAtPrecision<&TBigFloat::Exp>(state, kExpArgument); }
void BM_Log(benchmark::State& state) { RunAtPrecision<&TBigFloat::Log>(state, kLogArgument); }
BENCHMARK(BM_Exp)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Log)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
