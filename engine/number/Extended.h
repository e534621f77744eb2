// The engine's number: the 80-bit extended format of the x87 (64-bit
// significand with an explicit integer bit, 15-bit exponent, round to nearest
// even), the same bits on every processor.
//
// ExtendedType.h comes from one of two folders, chosen by the build:
//   native/  the x87's own Extended (x86 with GCC or Clang);
//   soft/    SoftExtended, the format computed with integer arithmetic
//            (every other processor, or an x86 build that asks for it).
// Both give the names below; nothing else in the engine knows which it is.
//
//   Extended                    + - * / and the comparisons, as the x87
//   ExtendedFromBits(se, sig)   a value from its sign-and-exponent and significand
//   SignExponentOf, SignificandOf   the two fields of a value
//   IsNaN, IsInf, SignBit, Fabs, CopySign
//   Trunc                       integral part toward zero (NaN stays NaN)
//   ScaleB(x, n)                x * 2^n rounded once
//   RoundToIntegral             nearest integral value, ties to even
//   FromInt64, FromUInt64       exact conversions from integers
//   FromLongDouble              the host's long double, rounded once
//   TruncToInt64(x)             integral part of x, which lies within int64
//   TruncToUInt64(x)            integral part of x, 0 <= x < 2^64
//
// and, the same code in both builds, RoundedToExtended below: a wider result
// (the transcendental functions' 128-bit significands) rounded once.
//
// The transcendental functions are the engine's own, the same code in both
// builds: Transcendental.h.
#pragma once

#include <cstdint>

#include "ExtendedFormat.h"
#include "ExtendedType.h"

namespace pelnix {

// The special values, by their bits.
inline constexpr Extended PositiveInfinity = ExtendedFromBits(0x7FFF, ExtendedIntegerBit);
inline constexpr Extended NegativeInfinity = ExtendedFromBits(0xFFFF, ExtendedIntegerBit);
// The x87 real indefinite, which the engine uses as its no-value NaN.
inline constexpr Extended RealIndefinite = ExtendedFromBits(0xFFFF, 0xC000000000000000);
inline constexpr Extended PositiveQuietNaN = ExtendedFromBits(0x7FFF, 0xC000000000000000);
inline constexpr Extended SignallingNaN = ExtendedFromBits(0x7FFF, 0xA000000000000000);
inline constexpr Extended SmallestDenormal = ExtendedFromBits(0x0000, 1);
inline constexpr Extended SmallestNormal = ExtendedFromBits(0x0001, ExtendedIntegerBit);
inline constexpr Extended LargestFinite = ExtendedFromBits(0x7FFE, ~std::uint64_t{0});

// (-1)^negative * significand * 2^binaryExponent rounded once to the nearest
// extended value, ties to even: overflow gives an infinity, tiny values a
// denormal or zero. The software type's rounding in both builds, so that a
// wide result has the same bits everywhere.
Extended RoundedToExtended(bool negative, int binaryExponent, unsigned __int128 significand);

}  // namespace pelnix
