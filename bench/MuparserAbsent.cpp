/*
 * Reports muparser as absent, so that callers need no conditional compilation.
 */
#include "MuparserSide.h"

namespace pelnix::bench {

std::string MuparserVersion() { return {}; }

std::optional<double> MuparserValue(const std::string&) { return std::nullopt; }

void RegisterMuparserBenchmarks(const TCorpusGroup&) {}

}  // namespace pelnix::bench
