// The loop shared by every corpus benchmark: one iteration evaluates each
// text of a group once. Reports the allocations per expression as well.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace pelnix::bench {

inline constexpr const char* AllocationsCounter = "allocs/expr";

template <class Evaluate>
void RunOverTexts(benchmark::State& state, const std::vector<std::string>& texts, Evaluate evaluate) {
    const std::uint64_t allocationsBefore = AllocationCount();
    try {
        for (auto _ : state) {
            for (const std::string& text : texts) benchmark::DoNotOptimize(evaluate(text));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    const auto evaluations = state.iterations() * static_cast<std::int64_t>(texts.size());
    state.SetItemsProcessed(evaluations);
    if (evaluations > 0) {
        state.counters[AllocationsCounter] =
            static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(evaluations);
    }
}

}  // namespace pelnix::bench
