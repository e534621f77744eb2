// A console reporter that also keeps every benchmark's per-iteration times, so
// that the summary can be built from the medians of the repetitions. The times
// kept are processor times of the benchmark's thread: on a machine busy with
// other work they stay close to the quiet figures where wall-clock times do not.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelnix::bench {

struct TFigures {
    std::vector<double> Seconds;           // processor time per iteration, one per repetition
    std::optional<double> MedianAggregate;  // when only aggregates were reported
    std::string Error;
    std::optional<double> AllocationsPerExpression;  // from the corpus loop's counter

    // Seconds per iteration, the median of the repetitions.
    std::optional<double> Median() const;
    // (largest - smallest) / median over the repetitions; 0 for a single run.
    double Spread() const;
};

class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The figures of the benchmark registered under name, if it ran.
    const TFigures* Find(const std::string& name) const;

private:
    std::map<std::string, TFigures> figures_;
};

}  // namespace pelnix::bench
