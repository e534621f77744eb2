// exp and exp2: 2^y with y = 64 n + j + g, j = 0..63, |g| <= 1/128, as
// 2^n * 2^(j/64) from a table * e^(g ln 2) from its series, rounded once.
#include "TranscendentalTables.h"
#include "Transcendental.h"

namespace pelnix {

namespace {

using namespace transcendental;

// 1 / k!: the terms left out stay below 2^-128 for |t| <= ln 2 / 128.
constexpr std::size_t SeriesTerms = 14;

constexpr TSeries<SeriesTerms, 7> ExpSeries([] {
    std::array<TWide, SeriesTerms> coefficients{};
    U128 factorial = 1;
    for (std::size_t k = 0; k < SeriesTerms; ++k) {
        if (k > 0) factorial *= k;
        coefficients[k] = Reciprocal(factorial);
    }
    return coefficients;
}());

// Fixed point with 112 fractional bits: room for |y| < 2^15 in 128 bits.
constexpr int FractionBits = 112;
constexpr int LimitExponent = 15;

Extended PowerOfTwo(TWide y) {
    // 2^(2^15) overflows and 2^-(2^15) is 0, whatever the last bits.
    if (y.Exponent >= LimitExponent) return y.Negative ? Extended(0) : PositiveInfinity;
    // |y| 2^112, truncated: an error below 2^-112.
    const int shift = 127 - FractionBits - y.Exponent;
    const U128 magnitude = shift >= 128 ? 0 : y.Significand >> shift;
    const auto fixed = static_cast<__int128>(y.Negative ? -magnitude : magnitude);
    // N = round(64 y); y = N/64 + g.
    constexpr int tableShift = FractionBits - 6;
    const __int128 n64 = (fixed + (__int128(1) << (tableShift - 1))) >> tableShift;
    const __int128 rest = fixed - (n64 << tableShift);
    const TWide g = rest >= 0 ? FromInteger(static_cast<U128>(rest), -FractionBits)
                              : FromInteger(static_cast<U128>(-rest), -FractionBits, true);
    TWide result = Exp2Table[static_cast<std::size_t>(n64 & 63)] * ExpSeries(g * Ln2);
    result.Exponent += static_cast<int>(n64 >> 6);
    return ToExtended(result);
}

// exp and exp2 of the special values: NaN stays, +inf stays, -inf gives +0.
bool IsSpecialForExp(Extended x) { return IsNaN(x) || IsInf(x); }

Extended SpecialExp(Extended x) {
    if (IsNaN(x)) return Quieted(x);
    return SignBit(x) ? Extended(0) : PositiveInfinity;
}

}  // namespace

Extended NaturalExp(Extended x) {
    if (IsSpecialForExp(x)) return SpecialExp(x);
    return PowerOfTwo(FromExtended(x) * Log2E);
}

Extended BinaryExp(Extended x) {
    if (IsSpecialForExp(x)) return SpecialExp(x);
    return PowerOfTwo(FromExtended(x));
}

}  // namespace pelnix
