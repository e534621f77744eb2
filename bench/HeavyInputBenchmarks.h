// Heavy input: the cost of one user call whatever the number of global
// variables, and a long run of digits read at the speed of other text.
#pragma once

namespace pelnix::bench {

void RegisterHeavyInputBenchmarks();

}  // namespace pelnix::bench
