// pelnix-bench: the Calculate path over the corpus beside the reference
// evaluator and muparser, the growth series and the pieces; ends with a
// Markdown summary of the medians.
//
// Besides Google Benchmark's own options:
//   --corpus=FILE   the corpus (default: bench/corpus.txt of the source tree)
//   --summary=FILE  also write the summary to FILE
//   --targets=FILE  write the targets, one tab-separated line each, to FILE
//   --max-n=N       the largest growth size to run (default 1000000)
//   --each          also measure every corpus expression on its own
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "CollectingReporter.h"
#include "Corpus.h"
#include "CorpusBenchmarks.h"
#include "Engine.h"
#include "GrowthBenchmarks.h"
#include "HeavyInputBenchmarks.h"
#include "MuparserSide.h"
#include "PartsBenchmarks.h"
#include "Summary.h"

namespace {

struct TOptions {
    std::string CorpusPath = PELNIX_BENCH_CORPUS;
    std::string SummaryPath;
    std::string TargetsPath;
    long MaxN = 1'000'000;
    bool Each = false;
};

// Takes our options out of argv, leaving anything unknown for the check of
// Google Benchmark.
TOptions TakeOptions(int& argc, char** argv) {
    TOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view prefix) { return std::string(arg.substr(prefix.size())); };
        if (arg.starts_with("--corpus=")) options.CorpusPath = value("--corpus=");
        else if (arg.starts_with("--summary=")) options.SummaryPath = value("--summary=");
        else if (arg.starts_with("--targets=")) options.TargetsPath = value("--targets=");
        else if (arg.starts_with("--max-n=")) options.MaxN = std::atol(value("--max-n=").c_str());
        else if (arg == "--each") options.Each = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelnix::bench;
    benchmark::Initialize(&argc, argv);
    const TOptions options = TakeOptions(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    try {
        std::vector<TCorpusGroup> groups = ReadCorpus(options.CorpusPath);
        const std::vector<TCorpusGroup> singles = options.Each ? SingleExpressionGroups(groups) : std::vector<TCorpusGroup>{};
        const int disagreements = CheckCorpus(groups);

        const std::string muparserVersion = MuparserVersion();
        benchmark::AddCustomContext("muparser", muparserVersion.empty() ? "not built in" : muparserVersion);
        RegisterPartsBenchmarks();
        RegisterCorpusBenchmarks(groups);
        RegisterCorpusBenchmarks(singles);
        RegisterGrowthBenchmarks(options.MaxN);
        RegisterHeavyInputBenchmarks();

        TCollectingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        TSummary summary = Summarize(reporter, groups);
        if (disagreements > 0) {
            summary.Tables = "**" + std::to_string(disagreements) +
                             " corpus expressions fail or disagree between the evaluators (see the run's errors).**\n\n" +
                             summary.Tables;
        }
        std::cout << '\n' << summary.Tables;
        if (!options.SummaryPath.empty()) std::ofstream(options.SummaryPath) << summary.Tables;
        if (!options.TargetsPath.empty()) std::ofstream(options.TargetsPath) << TargetLines(summary.Targets);
        benchmark::Shutdown();
        return disagreements > 0 ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "pelnix-bench: " << error.what() << '\n';
        return 1;
    }
}
