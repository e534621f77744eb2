// sin, cos, tg and ctg: the argument reduced exactly to r in [-pi/4, pi/4]
// and its quarter turns q, then the Taylor series of sin r and cos r.
#include <cassert>

#include "QuarterTurns.h"
#include "Transcendental.h"

namespace pelnix {

namespace {

using namespace transcendental;

// (-1)^k / (2k + 1)! and (-1)^k / (2k)!: the terms left out stay below
// 2^-128 for |r| <= pi/4.
constexpr std::size_t SeriesTerms = 17;

constexpr std::array<TWide, SeriesTerms> SeriesCoefficients(bool odd) {
    std::array<TWide, SeriesTerms> coefficients{};
    U128 factorial = 1;
    for (std::size_t k = 0; k < SeriesTerms; ++k) {
        const U128 n = 2 * k + (odd ? 1 : 0);
        if (n > 0) factorial *= n;
        if (n > 1) factorial *= n - 1;
        coefficients[k] = Reciprocal(factorial, k % 2 == 1);
    }
    return coefficients;
}

constexpr TSeries<SeriesTerms, 9> SineSeries(SeriesCoefficients(true));
constexpr TSeries<SeriesTerms, 9> CosineSeries(SeriesCoefficients(false));

TWide SineOfRest(TWide r) { return r * SineSeries(r * r); }
TWide CosineOfRest(TWide r) { return CosineSeries(r * r); }

// The quotient of two values of about the same size (sin r and cos r):
// a 64-bit reciprocal of the divisor refined once by Newton's step.
// The divisor is never 0: only a zero argument has a zero sine of its rest,
// and it is answered before.
TWide Quotient(TWide dividend, TWide divisor) {
    assert(divisor.Significand != 0);
    const auto top = static_cast<std::uint64_t>(divisor.Significand >> 64);
    const U128 estimate = (U128(1) << 127) / top;  // about 2^127 / top
    const TWide one = Wide(0x8000000000000000, 0, 0, false);
    TWide reciprocal = FromInteger(estimate, -64 - divisor.Exponent, divisor.Negative);
    reciprocal = reciprocal + reciprocal * (one - divisor * reciprocal);
    return dividend * reciprocal;
}

enum class TFunction { Sine, Cosine, Tangent, Cotangent };

// sin 0 = tg 0 = 0 and cos 0 = 1; ctg 0 divides by sin 0, which gives the
// infinity of the zero's sign.
Extended AtZero(TFunction function, bool negative) {
    switch (function) {
    case TFunction::Sine:
    case TFunction::Tangent:
        return ExtendedFromBits(negative ? 0x8000 : 0, 0);
    case TFunction::Cosine:
        return ExtendedFromBits(ExtendedExponentBias, ExtendedIntegerBit);
    case TFunction::Cotangent:
        break;
    }
    return negative ? NegativeInfinity : PositiveInfinity;
}

Extended Trigonometric(TFunction function, Extended x) {
    if (IsNaN(x)) return Quieted(x);
    if (IsInf(x)) return RealIndefinite;
    if (SignificandOf(x) == 0) return AtZero(function, SignBit(x));
    const bool negative = SignBit(x);
    const auto [quadrant, r] = ReduceQuarterTurns(Fabs(x));
    // sin x and cos x by the quadrant, from sin r and cos r.
    const bool swapped = (quadrant & 1u) != 0;
    TWide result;
    switch (function) {
    case TFunction::Sine:
        result = swapped ? CosineOfRest(r) : SineOfRest(r);
        result.Negative ^= (quadrant >= 2) != negative;
        break;
    case TFunction::Cosine:
        result = swapped ? SineOfRest(r) : CosineOfRest(r);
        result.Negative ^= (quadrant == 1 || quadrant == 2);
        break;
    case TFunction::Tangent:
    case TFunction::Cotangent: {
        const TWide sine = SineOfRest(r);
        const TWide cosine = CosineOfRest(r);
        // tg x = sin r / cos r for even q, -cos r / sin r for odd q.
        const bool cosineOverSine = swapped != (function == TFunction::Cotangent);
        result = cosineOverSine ? Quotient(cosine, sine) : Quotient(sine, cosine);
        result.Negative ^= swapped != negative;
        break;
    }
    }
    return ToExtended(result);
}

}  // namespace

Extended Sine(Extended x) { return Trigonometric(TFunction::Sine, x); }
Extended Cosine(Extended x) { return Trigonometric(TFunction::Cosine, x); }
Extended Tangent(Extended x) { return Trigonometric(TFunction::Tangent, x); }
Extended Cotangent(Extended x) { return Trigonometric(TFunction::Cotangent, x); }

}  // namespace pelnix
