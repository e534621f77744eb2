// The exact reduction of the trigonometric functions' argument: x = (4k + q)
// pi/2 + r with |r| <= pi/4, however large x is.
#pragma once

#include "WideFloat.h"

namespace pelnix::transcendental {

struct TQuarterTurns {
    unsigned Quadrant;  // q: the quarter turns modulo 4
    TWide Rest;         // r, with the sign of the rest
};

// For a finite x > 0: zero, the infinities and NaN have their answers
// before any reduction.
TQuarterTurns ReduceQuarterTurns(Extended x);

}  // namespace pelnix::transcendental
