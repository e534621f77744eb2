// The summary of one benchmark run: the tables of the corpus, the growth
// series and the pieces, in Markdown, with the targets beside the ratios.
#pragma once

#include <string>
#include <vector>

#include "CollectingReporter.h"
#include "Corpus.h"

namespace pelnix::bench {

// One line of the overview of targets: what, the figure, the target, "met"
// or "missed".
struct TTargetRow {
    std::string Measure;
    std::string Figure;
    std::string Target;
    std::string Verdict;
};

struct TSummary {
    std::string Tables;  // Markdown
    std::vector<TTargetRow> Targets;
};

TSummary Summarize(const TCollectingReporter& figures, const std::vector<TCorpusGroup>& groups);

// The rows as tab-separated lines, for the report script's overview.
std::string TargetLines(const std::vector<TTargetRow>& rows);

}  // namespace pelnix::bench
