// The fields of the x87 extended format, the same in every build: a 16-bit
// word of the sign and the 15-bit biased exponent, and a 64-bit significand
// whose top bit is the explicit integer bit.
#pragma once

#include <cstdint>

namespace pelnix {

inline constexpr int ExtendedExponentBias = 16383;
inline constexpr std::uint64_t ExtendedIntegerBit = std::uint64_t{1} << 63;

}  // namespace pelnix
