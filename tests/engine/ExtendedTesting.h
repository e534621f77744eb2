// Writing extended values in tests the same way in every build.
#pragma once

#include <cfenv>
#include <cstdint>
#include <string>

#include "Extended.h"

namespace pelnix {

// 2.7_x is the literal 2.7L rounded once to the extended format: the exact
// literal where long double is the x87 type, the nearest extended value of
// the wider literal elsewhere.
inline Extended operator""_x(long double value) { return FromLongDouble(value); }
inline Extended operator""_x(unsigned long long value) { return FromUInt64(value); }

// The neighbours of a positive normal value, one unit in the last place away.
inline Extended NextAbove(Extended x) {
    const std::uint64_t significand = SignificandOf(x);
    if (significand == ~std::uint64_t{0})
        return ExtendedFromBits(static_cast<std::uint16_t>(SignExponentOf(x) + 1), ExtendedIntegerBit);
    return ExtendedFromBits(SignExponentOf(x), significand + 1);
}

inline Extended NextBelow(Extended x) {
    const std::uint64_t significand = SignificandOf(x);
    const std::uint16_t exponent = SignExponentOf(x);
    // Below the smallest normal lies the largest denormal, exponent field 0.
    if (significand == ExtendedIntegerBit)
        return ExtendedFromBits(static_cast<std::uint16_t>(exponent - 1),
                                exponent == 1 ? significand - 1 : ~std::uint64_t{0});
    return ExtendedFromBits(exponent, significand - 1);
}

// The 20 hexadecimal digits of a value: sign and exponent, then significand.
inline std::string BitsText(Extended value) {
    static const char digits[] = "0123456789abcdef";
    const std::uint64_t significand = SignificandOf(value);
    const unsigned high = SignExponentOf(value);
    std::string hex;
    for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(high >> shift) & 15];
    for (int shift = 60; shift >= 0; shift -= 4) hex += digits[(significand >> shift) & 15];
    return hex;
}

// Puts back the host's floating-point environment, which tests change with
// <cfenv> to show that the engine's results do not depend on it (the
// software build's own guard leaves the host alone).
class THostEnvironmentGuard {
public:
    THostEnvironmentGuard() { std::fegetenv(&saved_); }
    ~THostEnvironmentGuard() { std::fesetenv(&saved_); }
    THostEnvironmentGuard(const THostEnvironmentGuard&) = delete;
    THostEnvironmentGuard& operator=(const THostEnvironmentGuard&) = delete;

private:
    std::fenv_t saved_;
};

}  // namespace pelnix
