// Payne and Hanek's reduction: x * 2/pi modulo 4 needs only the bits of 2/pi
// that land near the point when multiplied by x's 64-bit significand; those
// above make multiples of 4, those below add less than 2^-250. The product
// of the significand and 320 bits of 2/pi is exact in integer arithmetic.
#include "QuarterTurns.h"

#include <algorithm>
#include <cassert>

#include "TranscendentalTables.h"

namespace pelnix::transcendental {

namespace {

constexpr int WindowWords = 5;

// Bits first + 1 .. first + 64 * WindowWords of 2/pi, the leading word first.
std::array<std::uint64_t, WindowWords> TwoOverPiWindow(int first) {
    std::array<std::uint64_t, WindowWords> window{};
    const int word = first / 64;
    const int offset = first % 64;
    for (int j = 0; j < WindowWords; ++j) {
        const std::uint64_t high = TwoOverPiWords[word + j];
        const std::uint64_t next = TwoOverPiWords[word + j + 1];
        window[j] = offset == 0 ? high : (high << offset) | (next >> (64 - offset));
    }
    return window;
}

// The product as words, the least significant first.
using TProduct = std::array<std::uint64_t, WindowWords + 1>;

TProduct Multiply(std::uint64_t m, const std::array<std::uint64_t, WindowWords>& window) {
    TProduct product{};
    std::uint64_t carry = 0;
    for (int j = 0; j < WindowWords; ++j) {
        const U128 partial = U128(m) * window[WindowWords - 1 - j] + carry;
        product[j] = static_cast<std::uint64_t>(partial);
        carry = static_cast<std::uint64_t>(partial >> 64);
    }
    product[WindowWords] = carry;
    return product;
}

// The 64 bits of the product from bit position upward (0 beyond its ends).
std::uint64_t BitsAt(const TProduct& product, int position) {
    auto word = [&](int k) -> std::uint64_t {
        return k >= 0 && k < static_cast<int>(product.size()) ? product[k] : 0;
    };
    const int k = position >= 0 ? position / 64 : -1 - (-position - 1) / 64;
    const int offset = position - 64 * k;
    if (offset == 0) return word(k);
    return (word(k) >> offset) | (word(k + 1) << (64 - offset));
}

}  // namespace

TQuarterTurns ReduceQuarterTurns(Extended x) {
    assert(!IsNaN(x) && !IsInf(x) && !SignBit(x) && SignificandOf(x) != 0);
    TWide wide = FromExtended(x);
    if (wide.Exponent < -1) return {0, wide};  // below 1/2: already reduced
    // x = m 2^e with the 64-bit significand m.
    const std::uint64_t m = SignificandOf(x);
    const int e = (SignExponentOf(x) & 0x7FFF) - ExtendedExponentBias - 63;
    // 2/pi = H 2^-first + W 2^-(first + 320) + tail: m 2^e H 2^-first is a
    // multiple of 4 once e - first >= 2.
    const int first = std::max(e - 2, 0);
    const TProduct product = Multiply(m, TwoOverPiWindow(first));
    // x 2/pi = m W 2^(e - first - 320) modulo 4: point at bit `point`.
    const int point = 320 + first - e;
    unsigned quadrant = static_cast<unsigned>(BitsAt(product, point)) & 3u;
    std::array<std::uint64_t, 4> fraction{};  // the most significant first
    for (int j = 0; j < 4; ++j) fraction[j] = BitsAt(product, point - 64 * (j + 1));
    // A fraction of a half or more rounds up to the next quarter turn, and
    // the rest is negative.
    bool negative = false;
    if ((fraction[0] >> 63) != 0) {
        ++quadrant;
        negative = true;
        std::uint64_t borrow = 0;
        for (int j = 3; j >= 0; --j) {
            const std::uint64_t word = fraction[j];
            fraction[j] = 0 - word - borrow;
            borrow = (word != 0 || borrow != 0) ? 1 : 0;
        }
    }
    int leading = 0;
    while (leading < 4 && fraction[leading] == 0) ++leading;
    if (leading == 4) return {quadrant & 3u, {0, 0, negative}};  // no extended value lies so close
    const int zeros = std::countl_zero(fraction[leading]);
    auto word = [&](int k) { return k < 4 ? fraction[k] : 0; };
    auto shifted = [&](int k) {
        return zeros == 0 ? word(k) : (word(k) << zeros) | (word(k + 1) >> (64 - zeros));
    };
    const U128 significand = (U128(shifted(leading)) << 64) | shifted(leading + 1);
    const TWide turns{significand, -1 - 64 * leading - zeros, negative};
    return {quadrant & 3u, turns * PiOverTwo};
}

}  // namespace pelnix::transcendental
