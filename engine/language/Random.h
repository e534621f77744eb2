// The random generator of the random built-in: a 32-bit linear congruential
// state, seeded once at engine start-up.
#pragma once

#include <cstdint>

namespace pelnix {

void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();
// Advances the state (S := S * 134775813 + 1) and returns the integer part of
// bound * S / 2^32, read as a signed 32-bit integer.
std::int32_t NextRandom(std::uint32_t bound);

}  // namespace pelnix
