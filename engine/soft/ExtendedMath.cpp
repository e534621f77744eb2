// The transcendental functions of the software build: each argument is
// widened exactly to binary128 (every extended value is one), the C library
// computes there with 113 bits, and the result is rounded once to the
// extended format. That is within one unit in the last place of the
// extended result, and the trigonometry reduces large arguments exactly as
// the x87's C library does.
#include <cfenv>
#include <cmath>

#include "Binary128.h"
#include "Extended.h"

namespace pelnix {

namespace {

using wide::Binary128;

// The nearest extended value of a wider (or equal) binary value: its
// significand taken whole as an integer, then rounded once.
template <typename Wide, typename Frexp, typename Ldexp>
Extended Nearest(Wide w, Frexp frexp, Ldexp ldexp) {
    if (w != w) return RealIndefinite;
    if (w == 0) return SoftExtended::FromBits(std::signbit(static_cast<double>(w)) ? 0x8000 : 0, 0);
    const bool negative = w < 0;
    const Wide magnitude = negative ? -w : w;
    if (magnitude > 1 && magnitude / 2 == magnitude) return negative ? NegativeInfinity : PositiveInfinity;
    int exponent = 0;
    const Wide fraction = frexp(magnitude, &exponent);  // in [0.5, 1)
    const auto significand = static_cast<unsigned __int128>(ldexp(fraction, 113));
    return SoftExtended::FromParts(negative, exponent - 113, significand);
}

Extended FromWide(Binary128 w) { return Nearest(w, wide::Frexp, wide::Ldexp); }

// Exact: 64 significant bits and the extended exponent range fit binary128.
Binary128 ToWide(Extended x) {
    const bool negative = SignBit(x);
    Binary128 magnitude;
    if (IsInf(x)) {
        magnitude = static_cast<Binary128>(HUGE_VAL);
    } else {
        const int field = x.SignExponent() & 0x7FFF;
        const int exponent = (field == 0 ? 1 : field) - ExtendedExponentBias - 63;
        magnitude = wide::Ldexp(static_cast<Binary128>(x.Significand()), exponent);
    }
    return negative ? -magnitude : magnitude;
}

// The C library's binary128 functions round by the host's mode and raise
// the host's flags; they run in the default environment, and the host's is
// put back as it was.
template <Binary128 (*Function)(Binary128)>
Extended Through(Extended x) {
    // A NaN comes back quiet, as from the x87.
    if (IsNaN(x)) return SoftExtended::FromBits(x.SignExponent(), x.Significand() | 0x4000000000000000);
    std::fenv_t host;
    std::feholdexcept(&host);
    std::fesetround(FE_TONEAREST);
    const Binary128 result = Function(ToWide(x));
    std::fesetenv(&host);
    return FromWide(result);
}

}  // namespace

Extended FromLongDouble(long double x) {
    return Nearest(x, [](long double v, int* e) { return std::frexp(v, e); },
                   [](long double v, int e) { return std::ldexp(v, e); });
}

Extended Sine(Extended x) { return Through<wide::Sin>(x); }
Extended Cosine(Extended x) { return Through<wide::Cos>(x); }
Extended Tangent(Extended x) { return Through<wide::Tan>(x); }
Extended NaturalLog(Extended x) { return Through<wide::Log>(x); }
Extended NaturalExp(Extended x) { return Through<wide::Exp>(x); }
Extended BinaryLog(Extended x) { return Through<wide::Log2>(x); }
Extended BinaryExp(Extended x) { return Through<wide::Exp2>(x); }

}  // namespace pelnix
