// Arguments for the check of the engine's transcendental functions, drawn
// toward the hard cases of each: near multiples of pi/2 and huge values for
// the trigonometry, near 1 and denormals for the logarithms, the overflow
// and denormal edges of the exponentials, results near a halfway point.
#pragma once

#include <cstdint>

#include "OperandSource.h"

namespace pelnix::check {

// An argument as its extended bits.
struct TArgument {
    std::uint16_t signExponent;
    std::uint64_t significand;
};

enum class TArgumentKind { Trigonometric, Logarithm, NaturalExponential, BinaryExponential };

TArgument DrawArgument(OperandSource& source, TArgumentKind kind);

}  // namespace pelnix::check
