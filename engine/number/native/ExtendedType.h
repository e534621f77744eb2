// The extended type of the native build: long double, which GCC and Clang
// compute with the x87 on x86. Thin inline names over the C library, so the
// engine pays nothing for them.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) == 16,
              "the native build needs the x87 extended type as long double");

namespace pelnix {

using Extended = long double;

namespace native {
// The memory image of an x87 extended value, padded to 16 bytes.
struct TExtendedImage {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint16_t padding[3];
};
}  // namespace native

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return std::bit_cast<long double>(native::TExtendedImage{significand, signExponent, {}});
}

inline std::uint16_t SignExponentOf(Extended x) {
    std::uint16_t field;
    std::memcpy(&field, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof field);
    return field;
}

inline std::uint64_t SignificandOf(Extended x) {
    std::uint64_t field;
    std::memcpy(&field, &x, sizeof field);
    return field;
}

inline bool IsNaN(Extended x) { return std::isnan(x); }
inline bool IsInf(Extended x) { return std::isinf(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }
inline Extended Fabs(Extended x) { return std::fabs(x); }
inline Extended CopySign(Extended magnitude, Extended sign) { return std::copysign(magnitude, sign); }
inline Extended Trunc(Extended x) { return std::trunc(x); }
inline Extended ScaleB(Extended x, int n) { return std::ldexp(x, n); }
// The engine computes with the x87 rounding to nearest (set at start-up).
inline Extended RoundToIntegral(Extended x) { return std::nearbyint(x); }

inline Extended FromLongDouble(long double x) { return x; }
inline Extended FromInt64(std::int64_t i) { return static_cast<long double>(i); }
inline Extended FromUInt64(std::uint64_t u) { return static_cast<long double>(u); }
inline std::int64_t TruncToInt64(Extended x) { return static_cast<std::int64_t>(x); }
inline std::uint64_t TruncToUInt64(Extended x) { return static_cast<std::uint64_t>(x); }

}  // namespace pelnix
