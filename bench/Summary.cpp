/*
 * Turns the medians held by a TCollectingReporter into Markdown tables and into target rows that
 * set measured ratios against fixed limits. Summarize passes one stream and one list of targets
 * through the table functions in turn, so the order of its calls is the order of the sections and
 * of the targets. The table functions look benchmarks up by run name through Cell, so these names
 * must match the registered ones. A figure that is absent travels as an empty optional through
 * Quotient and RatioText and ends as a dash in a table or as "not measured" in a target.
 */
#include "Summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>

#include "BenchNames.h"
#include "PartsBenchmarks.h"

namespace pelnix::bench {

namespace {

// Upper limits for ratios of times, where 0.1 asks for at most a tenth of muparser's time.
inline constexpr double CorpusTargetVersusMuparser = 0.1;
inline constexpr double CorpusTargetVersusReference = 2;
// For ten times the input a linear cost gives a ratio of 10, so 12 leaves a fifth on top and still
// catches quadratic growth, which would near 100.
inline constexpr double GrowthTarget = 12;
inline constexpr double PythCallTarget = 1.5;
inline constexpr double DigitRunTarget = 1;

// The arguments go through C varargs, so each must have the type that the format names. Text
// beyond 63 bytes is cut, which suits single numbers but not whole messages.
template <class... Args>
std::string Formatted(const char* format, Args... args) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// The unit is chosen before rounding: 0.0000125 s gives "12.50 µs", while 0.000999999 s still
// counts as microseconds and prints as "1000.00 µs".
std::string Duration(double seconds) {
    if (seconds < 1e-6) return Formatted("%.0f ns", seconds * 1e9);
    if (seconds < 1e-3) return Formatted("%.2f µs", seconds * 1e6);
    if (seconds < 1) return Formatted("%.2f ms", seconds * 1e3);
    return Formatted("%.2f s", seconds);
}

std::string Percent(double fraction) { return Formatted("%.0f%%", fraction * 100); }

std::string Verdict(bool met) { return met ? "met" : "**missed**"; }

// The verdict uses the unrounded figure, not figureText: 0.1004 against a limit of 0.1 is missed
// although it prints as 0.100. Without a figure the text passed in is dropped, so callers may
// build it unconditionally.
void AddTarget(std::vector<TTargetRow>& targets, std::string measure, const std::optional<double>& figure,
               const std::string& figureText, double limit) {
    targets.push_back({std::move(measure), figure ? figureText : "not measured", Formatted("at most %g", limit),
                       figure ? Verdict(*figure <= limit) : "not measured"});
}

// One benchmark's median, scaled (per expression), and how far its
// repetitions spread; empty when it did not run or failed.
struct TCell {
    std::optional<double> Seconds;
    double Spread = 0;
    std::string Error;
    std::optional<double> Allocations;  // per expression

    // An error takes precedence over a time, so a failed run never shows a figure.
    std::string Text() const {
        if (!Error.empty()) return "failed: " + Error;
        return Seconds ? Duration(*Seconds) : "—";
    }
};

// An unknown name gives an empty cell, not an error. The scale applies to the time alone, as the
// allocations come per expression already: a group of 20 that takes 40 µs with scale 1/20 becomes
// 2 µs.
TCell Cell(const TCollectingReporter& figures, const std::string& name, double scale = 1) {
    const TFigures* found = figures.Find(name);
    if (found == nullptr) return {};
    TCell cell{found->Median(), found->Spread(), found->Error, found->AllocationsPerExpression};
    if (cell.Seconds) *cell.Seconds *= scale;
    return cell;
}

// A zero or negative divisor counts as missing, so no infinity reaches a table or a verdict.
std::optional<double> Quotient(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b || *b <= 0) return std::nullopt;
    return *a / *b;
}

std::string RatioText(const std::optional<double>& ratio, const char* format = "%.3f") {
    return ratio ? Formatted(format, *ratio) : "—";
}

// The order is fixed: the ratios pick sides by index (0 Pelnix, 1 reference, 3 muparser one-shot),
// and the column headings in CorpusTable follow it too.
constexpr std::array<const char*, 5> CorpusSides = {PelnixSide, ReferenceSide, ReferenceEvalOnlySide, MuparserSide,
                                                    MuparserReusedSide};

void CorpusRow(std::ostream& out, const std::string& label, std::size_t expressions,
               const std::array<TCell, CorpusSides.size()>& cells) {
    out << "| " << label << " | " << expressions;
    double spread = 0;
    for (const TCell& cell : cells) {
        out << " | " << cell.Text();
        spread = std::max(spread, cell.Spread);
    }
    out << " | " << RatioText(Quotient(cells[0].Seconds, cells[3].Seconds)) << " | "
        << RatioText(Quotient(cells[0].Seconds, cells[1].Seconds)) << " | " << RatioText(cells[0].Allocations, "%.1f")
        << " | " << Percent(spread) << " |\n";
}

void CorpusTable(std::ostream& out, std::vector<TTargetRow>& targets, const TCollectingReporter& figures,
                 const std::vector<TCorpusGroup>& groups) {
    out << "### Calculate path per expression\n\n"
           "Median processor time per expression; \"reference\" is the minimal long-double evaluator of bench/ "
           "(read, evaluate, write 15 digits; \"eval only\" without writing); muparser one-shot builds a "
           "fresh parser for each expression, \"reused\" sets and evaluates on one parser. \"Pelnix allocations\" "
           "counts the heap allocations of one Calculate.\n\n"
           "| group | expressions | Pelnix | reference | reference, eval only | muparser one-shot | "
           "muparser reused | Pelnix ÷ muparser | Pelnix ÷ reference | Pelnix allocations | largest spread |\n"
           "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    std::array<TCell, CorpusSides.size()> totals;
    // The sums start as present zeros, because an empty total means that some group had no figure.
    for (TCell& total : totals) total.Seconds = total.Allocations = 0.0;
    std::size_t totalExpressions = 0;
    for (const TCorpusGroup& group : groups) {
        const double perExpression = 1.0 / static_cast<double>(group.PelnixTexts.size());
        std::array<TCell, CorpusSides.size()> cells;
        for (std::size_t side = 0; side < CorpusSides.size(); ++side) {
            cells[side] = Cell(figures, CorpusRunName(group.Name, CorpusSides[side]), perExpression);
            TCell& total = totals[side];
            const auto expressions = static_cast<double>(group.PelnixTexts.size());
            // The time is weighted by multiplying the group size back in: 10 expressions at 2 µs
            // and 30 at 4 µs average (20 + 120) / 40 = 3.5 µs, not 3. One group without a figure
            // empties the total for good, so sides are never compared over different sets of
            // expressions.
            if (cells[side].Seconds && total.Seconds) *total.Seconds += *cells[side].Seconds * expressions;
            else total.Seconds.reset();
            if (cells[side].Allocations && total.Allocations) *total.Allocations += *cells[side].Allocations * expressions;
            else total.Allocations.reset();
            total.Spread = std::max(total.Spread, cells[side].Spread);
        }
        totalExpressions += group.PelnixTexts.size();
        CorpusRow(out, group.Name, group.PelnixTexts.size(), cells);
    }
    for (TCell& total : totals) {
        if (total.Seconds) *total.Seconds /= static_cast<double>(totalExpressions);
        if (total.Allocations) *total.Allocations /= static_cast<double>(totalExpressions);
    }
    // The totals carry no error text, so a side that failed in some group shows a dash here and
    // its message only in that group's row.
    CorpusRow(out, "**whole corpus**", totalExpressions, totals);

    out << '\n';
    const auto versusMuparser = Quotient(totals[0].Seconds, totals[3].Seconds);
    const auto versusReference = Quotient(totals[0].Seconds, totals[1].Seconds);
    AddTarget(targets, "Calculate ÷ muparser one-shot, whole corpus", versusMuparser, RatioText(versusMuparser),
              CorpusTargetVersusMuparser);
    AddTarget(targets, "Calculate ÷ reference evaluator, whole corpus", versusReference, RatioText(versusReference),
              CorpusTargetVersusReference);
}

void GrowthTable(std::ostream& out, std::vector<TTargetRow>& targets, const TCollectingReporter& figures) {
    out << "### Growth: one Calculate of n repeats\n\nMedian processor time per Calculate.\n\n| series |";
    for (const long n : GrowthSizes) out << " n = " << n << " |";
    out << " t(10n) ÷ t(n) | largest spread |\n|---|";
    for (std::size_t i = 0; i < GrowthSizes.size(); ++i) out << "--:|";
    out << "--:|--:|\n";

    // The largest ratio over all series, with its place, becomes the single growth target.
    std::optional<double> worst;
    std::string worstPlace;
    bool complete = true;
    for (const char* series : GrowthSeries) {
        out << "| " << series << " |";
        std::string ratios;
        double spread = 0;
        // Starts empty for each series, so the first size yields no ratio and none is formed
        // across two series.
        std::optional<double> previous;
        for (const long n : GrowthSizes) {
            const TCell cell = Cell(figures, GrowthRunName(series, n));
            out << ' ' << cell.Text() << " |";
            spread = std::max(spread, cell.Spread);
            if (const auto ratio = Quotient(cell.Seconds, previous)) {
                ratios += (ratios.empty() ? "" : ", ") + RatioText(ratio, "%.1f");
                if (!worst || *ratio > *worst) {
                    worst = ratio;
                    worstPlace = std::string(series) + ", n = " + std::to_string(n);
                }
            }
            // A size without a time, such as one above --max-n, does not void the target: it is
            // judged on the ratios there are, and its label says so.
            complete = complete && cell.Seconds;
            // Assigned even when empty; keeping the last known time instead would divide across a
            // gap and pass off a hundredfold step as a tenfold one.
            previous = cell.Seconds;
        }
        out << ' ' << (ratios.empty() ? "—" : ratios) << " | " << Percent(spread) << " |\n";
    }
    out << '\n';
    AddTarget(targets, complete ? "Growth t(10n) ÷ t(n), largest" : "Growth t(10n) ÷ t(n), largest (some sizes did not run)",
              worst, RatioText(worst, "%.1f") + " (" + worstPlace + ")", GrowthTarget);
}

void HeavyInputTable(std::ostream& out, std::vector<TTargetRow>& targets, const TCollectingReporter& figures) {
    out << "### Heavy input\n\nMedian processor time. One call of pyth(3,4) in registries already filled:\n\n"
           "| global variables | call | spread |\n|--:|--:|--:|\n";
    std::vector<std::optional<double>> calls;
    for (const long globals : PythGlobalCounts) {
        const TCell cell = Cell(figures, PythCallRunName(globals));
        out << "| " << globals << " | " << cell.Text() << " | " << Percent(cell.Spread) << " |\n";
        calls.push_back(cell.Seconds);
    }
    // Last divided by first, so PythGlobalCounts must run from the smallest count to the largest
    // named in the label.
    const std::optional<double> pythRatio = Quotient(calls.back(), calls.front());
    AddTarget(targets, "One call of pyth, 100,000 ÷ 2 global variables", pythRatio, RatioText(pythRatio, "%.2f"),
              PythCallTarget);

    out << "\nOne Calculate of a run of digits (it overflows and fails) beside \"1+1+...+1\" of the same length:\n\n"
           "| length | digits | 1+1+... | digits ÷ 1+1+... |\n|--:|--:|--:|--:|\n";
    std::optional<double> worst;
    for (const long length : DigitRunLengths) {
        const TCell digits = Cell(figures, DigitRunName(length));
        const TCell sum = Cell(figures, FlatSumRunName(length));
        const std::optional<double> ratio = Quotient(digits.Seconds, sum.Seconds);
        out << "| " << length << " | " << digits.Text() << " | " << sum.Text() << " | " << RatioText(ratio, "%.2f")
            << " |\n";
        // Lengths where either side has no time are left out of the maximum.
        if (ratio && (!worst || *ratio > *worst)) worst = ratio;
    }
    out << '\n';
    AddTarget(targets, "Run of digits ÷ 1+1+... of the same length, largest", worst, RatioText(worst, "%.2f"),
              DigitRunTarget);
}

// These figures are for information only and add no target.
void PartsTable(std::ostream& out, const TCollectingReporter& figures) {
    out << "### Pieces of the Calculate path\n\n| piece | median | spread |\n|---|--:|--:|\n";
    for (const char* name : {FixedCostRun, WriteNumberRun, ReadNumberRun, FloatEnvRun}) {
        const TCell cell = Cell(figures, name);
        out << "| " << name << " | " << cell.Text() << " | " << Percent(cell.Spread) << " |\n";
    }
    out << '\n';
}

}  // namespace

TSummary Summarize(const TCollectingReporter& figures, const std::vector<TCorpusGroup>& groups) {
    TSummary summary;
    std::ostringstream out;
    CorpusTable(out, summary.Targets, figures, groups);
    GrowthTable(out, summary.Targets, figures);
    HeavyInputTable(out, summary.Targets, figures);
    PartsTable(out, figures);
    summary.Tables = out.str();
    return summary;
}

// Nothing is escaped, so a tab or line break within a field would shift the columns for the reader
// of these lines.
std::string TargetLines(const std::vector<TTargetRow>& rows) {
    std::string lines;
    for (const TTargetRow& row : rows) lines += row.Measure + '\t' + row.Figure + '\t' + row.Target + '\t' + row.Verdict + '\n';
    return lines;
}

}  // namespace pelnix::bench
