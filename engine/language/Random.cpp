/*
 * Keeps one generator state for all callers, which NextRandom advances before each result.
 */
#include "Random.h"

namespace pelnix {

namespace {
std::uint32_t state = 0;
}

void SetRandomSeed(std::uint32_t seed) { state = seed; }

std::uint32_t RandomSeed() { return state; }

std::int32_t NextRandom(std::uint32_t bound) {
    state = state * 134775813u + 1u;
    // The product needs 64 bits: bound 10 and state 2^31 give 5.
    const std::uint64_t scaled = static_cast<std::uint64_t>(bound) * state;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(scaled >> 32));
}

}  // namespace pelnix
