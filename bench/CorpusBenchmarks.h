// The corpus benchmarks: per group, the Calculate path, the reference
// evaluator and (when built in) muparser, each over the whole group.
#pragma once

#include <vector>

#include "Corpus.h"

namespace pelnix::bench {

// The groups must outlive the benchmark run.
void RegisterCorpusBenchmarks(const std::vector<TCorpusGroup>& groups);

// One group per expression, named "<group>.<number>", for looking at single
// expressions.
std::vector<TCorpusGroup> SingleExpressionGroups(const std::vector<TCorpusGroup>& groups);

// Evaluates every expression on every side once and reports on standard error
// where the values disagree or a side fails; returns the number of such
// expressions. A benchmark of a wrong value measures nothing.
int CheckCorpus(const std::vector<TCorpusGroup>& groups);

}  // namespace pelnix::bench
