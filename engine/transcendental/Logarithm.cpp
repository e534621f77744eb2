// ln and log2: x = 2^k f with f in [3/4, 3/2); a table gives r with f r
// within 2^-7 of 1 and -ln r, and the series of ln(1 + u) does the rest:
// ln x = k ln 2 - ln r + ln(f r).
#include "TranscendentalTables.h"
#include "Transcendental.h"

namespace pelnix {

namespace {

using namespace transcendental;

// (-1)^k / (k + 1): u (1 - u/2 + u^2/3 ...) with |u| < 2^-7, the terms left
// out below 2^-128 of ln(1 + u).
constexpr std::size_t SeriesTerms = 18;

constexpr TSeries<SeriesTerms, 8> LogSeries([] {
    std::array<TWide, SeriesTerms> coefficients{};
    for (std::size_t k = 0; k < SeriesTerms; ++k) coefficients[k] = Reciprocal(k + 1, k % 2 == 1);
    return coefficients;
}());

struct TLogParts {
    int PowerOfTwo;  // k
    TWide LogOfFraction;  // ln f
};

// For a finite x > 0.
TLogParts SplitLog(Extended x) {
    const TWide wide = FromExtended(x);
    int k = wide.Exponent;
    // f = significand 2^-127 in [1, 2); from 3/2 on, f/2 with k + 1.
    // F = f 2^110 is exact: f has at most 64 significant bits.
    const bool halved = (wide.Significand >> 126) == 3;
    if (halved) ++k;
    const U128 f = wide.Significand >> (halved ? 18 : 17);
    const int index = static_cast<int>(f >> 103);  // floor(128 f), 96..191
    const TLogTableEntry& entry = LogTable[index - LogTableFirst];
    // u = f r - 1, with f r exact at 2^-126.
    const U128 product = f * entry.Reciprocal;
    const U128 one = U128(1) << 126;
    const TWide u = product >= one ? FromInteger(product - one, -126) : FromInteger(one - product, -126, true);
    return {k, entry.MinusLog + u * LogSeries(u)};
}

Extended SpecialLog(Extended x) {
    if (IsNaN(x)) return Quieted(x);
    if (x == 0) return NegativeInfinity;
    if (x < 0) return RealIndefinite;
    return PositiveInfinity;
}

bool IsSpecialForLog(Extended x) { return IsNaN(x) || IsInf(x) || !(x > 0); }

}  // namespace

Extended NaturalLog(Extended x) {
    if (IsSpecialForLog(x)) return SpecialLog(x);
    const TLogParts parts = SplitLog(x);
    return ToExtended(FromInt(parts.PowerOfTwo) * Ln2 + parts.LogOfFraction);
}

Extended BinaryLog(Extended x) {
    if (IsSpecialForLog(x)) return SpecialLog(x);
    const TLogParts parts = SplitLog(x);
    return ToExtended(FromInt(parts.PowerOfTwo) + parts.LogOfFraction * Log2E);
}

}  // namespace pelnix
