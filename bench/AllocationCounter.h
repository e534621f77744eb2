// Counts the program's allocations through operator new, so that the
// benchmarks can show how many allocations one evaluation makes.
#pragma once

#include <cstdint>

namespace pelnix::bench {

// Allocations since the program started.
std::uint64_t AllocationCount();

}  // namespace pelnix::bench
