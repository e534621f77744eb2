// The summary of one benchmark run: the tables of the corpus, the growth
// series and the pieces, in Markdown, with the targets beside the ratios.
#pragma once

#include <string>
#include <vector>

#include "CollectingReporter.h"
#include "Corpus.h"

namespace pelnix::bench {

std::string SummaryTables(const TCollectingReporter& figures, const std::vector<TCorpusGroup>& groups);

}  // namespace pelnix::bench
