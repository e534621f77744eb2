/*
 * Files the figures of each reported run under its benchmark's name, then passes the runs on to
 * the console reporter for printing. Median and Spread work from these records on demand, so they
 * cover only what has been reported so far.
 */
#include "CollectingReporter.h"

#include <algorithm>

#include "GroupRunner.h"

namespace pelnix::bench {

std::optional<double> TFigures::Median() const {
    if (Seconds.empty()) return MedianAggregate;
    std::vector<double> sorted = Seconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // An even count averages the two middle values: 1, 2, 4, 9 give (2 + 4) / 2 = 3.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double TFigures::Spread() const {
    const std::optional<double> median = Median();
    if (Seconds.size() < 2 || !median || *median <= 0) return 0;
    const auto [smallest, largest] = std::minmax_element(Seconds.begin(), Seconds.end());
    // Times of 2, 4 and 5 have the median 4 and give (5 - 2) / 4 = 0.75.
    return (*largest - *smallest) / *median;
}

void TCollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // The record is created even for a failed run, so Find then returns an error without times
        // rather than null.
        TFigures& figures = figures_[run.run_name.function_name];
        if (run.error_occurred) {
            figures.Error = run.error_message;
        } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
            figures.Seconds.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
            if (const auto counter = run.counters.find(AllocationsCounter); counter != run.counters.end())
                figures.AllocationsPerExpression = counter->second.value;
        } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            // The adjusted time is in the run's own unit; dividing by the multiplier restores
            // seconds, as 5 ms / 1000 = 0.005.
            figures.MedianAggregate = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

const TFigures* TCollectingReporter::Find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
}

}  // namespace pelnix::bench
