/*
 * Builds long texts of a chosen shape together with their known result, and times their
 * calculation at growing sizes. MakeGrowthCase supplies text and result, BM_Growth compares every
 * calculated value with that result, and RegisterGrowthBenchmarks pairs each series with the sizes
 * allowed.
 */
#include "GrowthBenchmarks.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <stdexcept>
#include <string_view>

#include "BenchNames.h"
#include "PelnixSide.h"

namespace pelnix::bench {

namespace {

// head, then piece count times, then tail.
std::string Repeated(std::string_view head, std::string_view piece, long count, std::string_view tail) {
    std::string text;
    // Reserves the exact final length. A negative count would become a huge size in the cast,
    // which is why n must be at least 1.
    text.reserve(head.size() + piece.size() * static_cast<std::size_t>(count) + tail.size());
    text += head;
    for (long i = 0; i < count; ++i) text += piece;
    text += tail;
    return text;
}

void BM_Growth(benchmark::State& state, const char* series, long n) {
    // Built before the loop, so making the text is not timed.
    const TGrowthCase growthCase = MakeGrowthCase(series, n);
    try {
        for (auto _ : state) {
            const std::string value = CalculateWithStartLists(growthCase.Text);
            if (value != growthCase.Expected) {
                // SkipWithError only marks the benchmark as failed; the break is what leaves the
                // loop.
                state.SkipWithError(("wrong value " + value + ", expected " + growthCase.Expected).c_str());
                break;
            }
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    // With a rate in bytes, cost that grows in step with the text shows as a steady figure across
    // sizes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(growthCase.Text.size()));
}

}  // namespace

// The head already holds the first term, hence n - 1 repeats: n = 3 gives "1+1+1" and "3", or
// three groups and "6". For nested calls two reciprocals cancel, so n = 2 expects "2" and n = 3
// expects "0.5".
TGrowthCase MakeGrowthCase(const std::string& series, long n) {
    // "1+1+...+1": n terms
    if (series == "flat-chain") return {Repeated("1", "+1", n - 1, ""), std::to_string(n)};
    // "(1+1)+(1+1)+...": n groups
    if (series == "sibling-groups") return {Repeated("(1+1)", "+(1+1)", n - 1, ""), std::to_string(2 * n)};
    // "((...(1)...))": n deep
    if (series == "deep-nesting") return {Repeated("", "(", n, "1") + Repeated("", ")", n, ""), "1"};
    // "reci(reci(...reci(2)...))": n calls, each reduced before the one around it
    if (series == "nested-calls")
        return {Repeated("", "reci(", n, "2") + Repeated("", ")", n, ""), n % 2 == 0 ? "2" : "0.5"};
    throw std::invalid_argument("unknown growth series " + series);
}

void RegisterGrowthBenchmarks(long maxN) {
    for (const char* series : GrowthSeries) {
        for (const long n : GrowthSizes) {
            // Breaking off is right only while GrowthSizes is in ascending order.
            if (n > maxN) break;
            benchmark::RegisterBenchmark(GrowthRunName(series, n).c_str(), BM_Growth, series, n)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        }
    }
}

}  // namespace pelnix::bench
