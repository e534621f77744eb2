/*
 * Runs the same corpus texts through several evaluators, timed in the benchmarks and untimed in
 * the check. Each BM_ function hands a group's texts and one evaluator to RunOverTexts, which does
 * the timing and the allocation count. CheckCorpus compares the values instead of the speed. It
 * and SingleExpressionGroups index both text lists of a group together, so the lists must have
 * equal length.
 */
#include "CorpusBenchmarks.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "BenchNames.h"
#include "GroupRunner.h"
#include "MuparserSide.h"
#include "PelnixSide.h"
#include "ReferenceEvaluator.h"

namespace pelnix::bench {

namespace {

void BM_Pelnix(benchmark::State& state, const TCorpusGroup* group) {
    RunOverTexts(state, group->PelnixTexts, CalculateWithStartLists);
}

void BM_Reference(benchmark::State& state, const TCorpusGroup* group) {
    RunOverTexts(state, group->PelnixTexts, [](const std::string& text) { return ReferenceCalculate(text); });
}

// Stops at the value, so the gap to BM_Reference is the price of writing it as text.
void BM_ReferenceEvalOnly(benchmark::State& state, const TCorpusGroup* group) {
    RunOverTexts(state, group->PelnixTexts, [](const std::string& text) { return ReferenceEvaluate(text); });
}

// Close enough for two evaluators that round differently: Pelnix passes every
// group through 15 digits, muparser works in double.
bool Agree(long double a, long double b) {
    // The relative part dominates for ordinary values: 1000 and 1000.0000005 differ by 5e-7,
    // within about 1e-6. The absolute part lets results near zero agree. A NaN makes the
    // comparison false and so counts as a disagreement.
    return std::fabs(a - b) <= 1e-9L * std::max(std::fabs(a), std::fabs(b)) + 1e-12L;
}

// Turns an exception into a message and an empty result, so that one failing text does not end the
// check of the others.
std::optional<long double> ValueOrReport(const std::string& side, const std::string& text, auto evaluate) {
    try {
        return evaluate(text);
    } catch (const std::exception& error) {
        std::cerr << "corpus check: " << side << " fails on " << text << ": " << error.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace

void RegisterCorpusBenchmarks(const std::vector<TCorpusGroup>& groups) {
    for (const TCorpusGroup& group : groups) {
        // Only the address of the group is stored. The loop variable must stay a reference, and
        // the vector must not be resized before the benchmarks have run.
        benchmark::RegisterBenchmark(CorpusRunName(group.Name, PelnixSide).c_str(), BM_Pelnix, &group);
        benchmark::RegisterBenchmark(CorpusRunName(group.Name, ReferenceSide).c_str(), BM_Reference, &group);
        benchmark::RegisterBenchmark(CorpusRunName(group.Name, ReferenceEvalOnlySide).c_str(), BM_ReferenceEvalOnly,
                                     &group);
        RegisterMuparserBenchmarks(group);
    }
}

std::vector<TCorpusGroup> SingleExpressionGroups(const std::vector<TCorpusGroup>& groups) {
    std::vector<TCorpusGroup> singles;
    for (const TCorpusGroup& group : groups) {
        for (std::size_t i = 0; i < group.PelnixTexts.size(); ++i) {
            // Numbers start at 1: the second expression of a group "sums" becomes "sums.2".
            singles.push_back({group.Name + "." + std::to_string(i + 1), {group.PelnixTexts[i]},
                               {group.MuparserTexts[i]}});
        }
    }
    return singles;
}

int CheckCorpus(const std::vector<TCorpusGroup>& groups) {
    const bool withMuparser = !MuparserVersion().empty();
    int disagreements = 0;
    for (const TCorpusGroup& group : groups) {
        for (std::size_t i = 0; i < group.PelnixTexts.size(); ++i) {
            const std::string& text = group.PelnixTexts[i];
            const auto pelnix = ValueOrReport(PelnixSide, text, [](const std::string& t) {
                // Pelnix returns number text, which is read back for the comparison.
                return std::strtold(CalculateWithStartLists(t).c_str(), nullptr);
            });
            const auto reference = ValueOrReport(ReferenceSide, text, ReferenceEvaluate);
            std::optional<long double> muparser;
            if (withMuparser) {
                muparser = ValueOrReport(MuparserSide, group.MuparserTexts[i],
                                         [](const std::string& t) { return *MuparserValue(t); });
            }
            const bool failed = !pelnix || !reference || (withMuparser && !muparser);
            // A failure was already reported by ValueOrReport, and testing it first keeps empty
            // optionals from being dereferenced. Pelnix is compared with each of the others, not
            // those with one another.
            const bool differs =
                !failed && (!Agree(*pelnix, *reference) || (muparser && !Agree(*pelnix, *muparser)));
            if (differs) {
                std::cerr << std::setprecision(18) << "corpus check: values differ for " << text << ": pelnix " << *pelnix
                          << ", reference "
                          << *reference;
                if (muparser) std::cerr << ", muparser " << *muparser;
                std::cerr << '\n';
            }
            if (failed || differs) ++disagreements;
        }
    }
    return disagreements;
}

}  // namespace pelnix::bench
