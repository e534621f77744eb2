// The random generator of the random built-in: a 32-bit linear congruential
// state, seeded when its engine starts.
#pragma once

#include <cstdint>

namespace pelnix {

class TRandomGenerator {
public:
    void SetSeed(std::uint32_t seed) { state_ = seed; }
    std::uint32_t Seed() const { return state_; }
    // Advances the state (S := S * 134775813 + 1) and returns the integer part
    // of bound * S / 2^32, read as a signed 32-bit integer.
    std::int32_t Next(std::uint32_t bound) {
        state_ = state_ * 134775813u + 1u;
        const std::uint64_t scaled = static_cast<std::uint64_t>(bound) * state_;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(scaled >> 32));
    }

private:
    std::uint32_t state_ = 0;
};

}  // namespace pelnix
