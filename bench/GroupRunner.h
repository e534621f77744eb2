// The loop shared by every corpus benchmark: one iteration evaluates each
// text of a group once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace pelnix::bench {

template <class Evaluate>
void RunOverTexts(benchmark::State& state, const std::vector<std::string>& texts, Evaluate evaluate) {
    try {
        for (auto _ : state) {
            for (const std::string& text : texts) benchmark::DoNotOptimize(evaluate(text));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

}  // namespace pelnix::bench
