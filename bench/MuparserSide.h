// muparser measured on the same corpus, when its package is installed
// (MuparserSide.cpp); otherwise MuparserAbsent.cpp stands in and measures
// nothing.
#pragma once

#include <optional>
#include <string>

#include "Corpus.h"

namespace pelnix::bench {

// Empty when muparser is not built in.
std::string MuparserVersion();

// The value of text on a fresh parser holding the calculator's start lists
// (pi, g as variables; pyth, reci, child_count as functions); empty when
// muparser is not built in. Throws std::runtime_error with muparser's message.
std::optional<double> MuparserValue(const std::string& text);

// The group's benchmarks, one per way of use (BenchNames.h).
void RegisterMuparserBenchmarks(const TCorpusGroup& group);

}  // namespace pelnix::bench
