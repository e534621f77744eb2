// The growth series: one Calculate of a text built from n repeats, for each
// series and size of BenchNames.h, to see how the cost grows with the text.
#pragma once

#include <string>

namespace pelnix::bench {

struct TGrowthCase {
    std::string Text;
    std::string Expected;  // the value as number text
};

// series is one of GrowthSeries; n at least 1.
TGrowthCase MakeGrowthCase(const std::string& series, long n);

// Every series at every size up to maxN.
void RegisterGrowthBenchmarks(long maxN);

}  // namespace pelnix::bench
