// The extended type of the software build: SoftExtended, the x87 format in
// integer arithmetic, with the same names as native/ExtendedType.h.
#pragma once

#include <cstdint>

#include "SoftExtended.h"

namespace pelnix {

using Extended = SoftExtended;

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(signExponent, significand);
}
constexpr std::uint16_t SignExponentOf(Extended x) { return x.SignExponent(); }
constexpr std::uint64_t SignificandOf(Extended x) { return x.Significand(); }

inline Extended FromInt64(std::int64_t i) { return SoftExtended::FromInt64(i); }
inline Extended FromUInt64(std::uint64_t u) { return SoftExtended::FromUInt64(u); }
Extended FromLongDouble(long double x);

// 0 <= x < 2^64: the integer bits of the significand.
inline std::uint64_t TruncToUInt64(Extended x) {
    const int exponent = (x.SignExponent() & 0x7FFF) - ExtendedExponentBias;
    if (exponent < 0) return 0;
    return x.Significand() >> (63 - exponent);
}

}  // namespace pelnix
