// The engine's transcendental functions, computed by the engine itself with
// integer arithmetic and rounded once, so that every build on every
// processor gives the same bits: within one unit in the last place and
// correctly rounded in nearly every case. The trigonometry reduces every
// argument exactly, however large.
//
// A NaN argument comes back quiet; an infinite argument of the trigonometry
// gives the indefinite; overflow gives an infinity, underflow a denormal or 0.
#pragma once

#include "Extended.h"

namespace pelnix {

Extended Sine(Extended x);
Extended Cosine(Extended x);
Extended Tangent(Extended x);
Extended Cotangent(Extended x);  // an infinity at 0, of the zero's sign
Extended NaturalLog(Extended x);  // -inf at 0, the indefinite below
Extended BinaryLog(Extended x);
Extended NaturalExp(Extended x);
Extended BinaryExp(Extended x);

}  // namespace pelnix
