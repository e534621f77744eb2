/*
 * Times single steps of a calculation in loops of their own, each registered under a name from the
 * header. The results go through DoNotOptimize so that the compiler cannot drop the work.
 */
#include "PartsBenchmarks.h"

#include <benchmark/benchmark.h>

#include <string>

#include "Engine.h"
#include "FloatingPoint.h"
#include "PelnixSide.h"

namespace pelnix::bench {

namespace {

// Registries refilled and the shortest text evaluated and written.
void BM_FixedCost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CalculateWithStartLists("1"));
}

// A value with all 15 digits, as most reduced groups have.
void BM_WriteNumber(benchmark::State& state) {
    Extended value = Extended(2.0) / 3.0;
    for (auto _ : state) {
        // Makes the compiler assume that value may have changed, so the conversion cannot be done
        // once and reused.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(NumberToText(value));
    }
}

void BM_ReadNumber(benchmark::State& state) {
    const std::string text = "0.666666666666667";
    for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(text));
}

void BM_FloatEnv(benchmark::State& state) {
    for (auto _ : state) {
        // The guard lives for one iteration, so each pass pays for both its constructor and its
        // destructor.
        const TFloatEnvGuard guard;
        benchmark::ClobberMemory();
    }
}

}  // namespace

void RegisterPartsBenchmarks() {
    benchmark::RegisterBenchmark(FixedCostRun, BM_FixedCost);
    benchmark::RegisterBenchmark(WriteNumberRun, BM_WriteNumber);
    benchmark::RegisterBenchmark(ReadNumberRun, BM_ReadNumber);
    benchmark::RegisterBenchmark(FloatEnvRun, BM_FloatEnv);
}

}  // namespace pelnix::bench
