// The host's long double (the x87 type on x86, binary128 on arm64 Linux, a
// double elsewhere) as the software type: its significand taken whole as an
// integer and rounded once.
#include <cmath>

#include "Extended.h"

namespace pelnix {

Extended FromLongDouble(long double x) {
    if (x != x) return RealIndefinite;
    const bool negative = std::signbit(x);
    if (x == 0) return SoftExtended::FromBits(negative ? 0x8000 : 0, 0);
    if (std::isinf(x)) return negative ? NegativeInfinity : PositiveInfinity;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    // 113 bits hold the widest long double's significand.
    const auto significand = static_cast<unsigned __int128>(std::ldexp(fraction, 113));
    return SoftExtended::FromParts(negative, exponent - 113, significand);
}

}  // namespace pelnix
