#include "HeavyInputBenchmarks.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "BenchNames.h"
#include "Engine.h"
#include "Expression.h"
#include "GrowthBenchmarks.h"
#include "PelnixSide.h"

namespace pelnix::bench {

namespace {

// One call of pyth(3,4) with the given number of global variables in the
// registry (x and y among them, hidden by the parameters). The registries
// are filled once: what is measured is the call, not the refill.
void BM_PythCall(benchmark::State& state, long globals) {
    TEngine& engine = BenchEngine();
    engine.ClearVariables();
    engine.ClearFunctions();
    for (long i = 0; i + 2 < globals; ++i) {
        std::string name = std::to_string(i);  // appended, not "v" + ...: GCC 12 warns falsely there
        name.insert(name.begin(), 'v');
        engine.AddVariable(name, static_cast<long double>(i));
    }
    engine.AddVariable("x", 1);
    engine.AddVariable("y", 2);
    engine.AddFunction("pyth(x,y)=(x^2+y^2)^.5");
    const TFloatEnvGuard floatEnvironment;
    try {
        for (auto _ : state) {
            TExpression call{.Text = "pyth(3,4)"};
            call.Evaluate(EngineScope(engine));
            if (call.Value != 5) {
                state.SkipWithError("pyth(3,4) is not 5");
                break;
            }
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    engine.ClearVariables();
    engine.ClearFunctions();
}

// One Calculate of text, whose outcome is expected: a value, or the text of
// the error it fails with.
void BM_LongText(benchmark::State& state, std::string text, std::string expected) {
    for (auto _ : state) {
        std::string outcome;
        try {
            outcome = CalculateWithStartLists(text);
        } catch (const Exception& error) {
            outcome = error.Message.substr(0, expected.size());
        }
        if (outcome != expected) {
            state.SkipWithError(("unexpected outcome " + outcome.substr(0, 80)).c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

void RegisterHeavyInputBenchmarks() {
    for (const long globals : PythGlobalCounts) {
        benchmark::RegisterBenchmark(PythCallRunName(globals).c_str(), BM_PythCall, globals)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const long length : DigitRunLengths) {
        // The run overflows long before its end, and fails naming itself.
        const std::string digits(static_cast<std::size_t>(length), '1');
        std::string messageStart = digits.substr(0, 20);
        messageStart.insert(messageStart.begin(), '\'');
        benchmark::RegisterBenchmark(DigitRunName(length).c_str(), BM_LongText, digits, messageStart)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
        // "1+1+...+1" of at most length characters: the terms of the growth series.
        const TGrowthCase sum = MakeGrowthCase("flat-chain", (length + 1) / 2);
        benchmark::RegisterBenchmark(FlatSumRunName(length).c_str(), BM_LongText, sum.Text, sum.Expected)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
    }
}

}  // namespace pelnix::bench
