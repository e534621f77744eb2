// The working number of the engine's own transcendental functions: a sign,
// a 128-bit significand and an exponent, computed with integer arithmetic
// only. Every operation truncates to 128 bits (an error below 2^-126 of the
// value), so a result carried through a few dozen of them is still far
// within the half unit of the 64-bit extended significand it is rounded to
// once at the end. Plain integers make the bits the same in every build and
// on every processor.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "Extended.h"

namespace pelnix::transcendental {

using U128 = unsigned __int128;

// value = significand * 2^(exponent - 127); the significand has bit 127 set,
// or is 0 for a zero.
struct TWide {
    U128 Significand = 0;
    int Exponent = 0;
    bool Negative = false;
};

constexpr TWide Wide(std::uint64_t high, std::uint64_t low, int exponent, bool negative) {
    return {(U128(high) << 64) | low, exponent, negative};
}

constexpr int CountLeadingZeros(U128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// The high half of the 256-bit product, truncated.
constexpr U128 MultiplyHigh(U128 a, U128 b) {
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const U128 low = U128(a0) * b0;
    const U128 cross1 = U128(a0) * b1;
    const U128 cross2 = U128(a1) * b0;
    const U128 middle = (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
    return U128(a1) * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// magnitude * 2^scale, with the sign given.
constexpr TWide FromInteger(U128 magnitude, int scale, bool negative = false) {
    if (magnitude == 0) return {};
    const int zeros = CountLeadingZeros(magnitude);
    return {magnitude << zeros, scale + 127 - zeros, negative};
}

constexpr TWide FromInt(int i) {
    return FromInteger(static_cast<U128>(i < 0 ? -static_cast<long long>(i) : i), 0, i < 0);
}

constexpr TWide Negated(TWide a) { return {a.Significand, a.Exponent, !a.Negative}; }

constexpr TWide operator*(TWide a, TWide b) {
    if (a.Significand == 0 || b.Significand == 0) return {0, 0, a.Negative != b.Negative};
    U128 product = MultiplyHigh(a.Significand, b.Significand);
    int exponent = a.Exponent + b.Exponent + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return {product, exponent, a.Negative != b.Negative};
}

constexpr TWide operator+(TWide a, TWide b) {
    if (b.Significand == 0) return a;
    if (a.Significand == 0) return b;
    if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) {
        const TWide larger = b;
        b = a;
        a = larger;
    }
    const int distance = a.Exponent - b.Exponent;
    if (distance >= 128) return a;
    const U128 aligned = b.Significand >> distance;
    if (a.Negative == b.Negative) {
        const U128 sum = a.Significand + aligned;
        if (sum < a.Significand) return {(sum >> 1) | (U128(1) << 127), a.Exponent + 1, a.Negative};
        return {sum, a.Exponent, a.Negative};
    }
    const U128 difference = a.Significand - aligned;
    if (difference == 0) return {};
    const int zeros = CountLeadingZeros(difference);
    return {difference << zeros, a.Exponent - zeros, a.Negative};
}

constexpr TWide operator-(TWide a, TWide b) { return a + Negated(b); }

// 1/divisor for a positive integer, truncated to 128 bits: a series
// coefficient, worked out by the compiler.
constexpr TWide Reciprocal(U128 divisor, bool negative = false) {
    // floor(2^(126 + width) / divisor) lies in (2^126, 2^127]; long division.
    const int width = 128 - CountLeadingZeros(divisor);
    U128 quotient = 0;
    U128 remainder = 1;
    for (int step = 0; step < 126 + width; ++step) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return FromInteger(quotient, -126 - width, negative);
}

// sum of c[k] x^k for |x| < 1 and |c[k]| <= 1 falling fast enough that each
// term outweighs all that follow, by Horner's rule in fixed point. The
// coefficients' signs either alternate or agree; with x's sign that makes
// every step one product and one addition or subtraction of magnitudes.
// The terms from WideTerms on, whose sum stays below 2^-57 of the whole,
// take 64 bits (one integer product a step), the leading ones 128 bits
// (each step truncated below 2^-127).
template <std::size_t Count, std::size_t WideTerms>
class TSeries {
public:
    static_assert(0 < WideTerms && WideTerms < Count);

    constexpr explicit TSeries(const std::array<TWide, Count>& c)
        : tailExponent_(c[WideTerms].Exponent), alternating_(c[0].Negative != c[1].Negative), negative_(c[0].Negative) {
        for (std::size_t k = 0; k < WideTerms; ++k) {
            const int shift = -c[k].Exponent;  // |c[k]| 2^127
            wide_[k] = shift >= 128 ? 0 : c[k].Significand >> shift;
        }
        for (std::size_t k = WideTerms; k < Count; ++k) {
            // |c[k]| 2^(63 - tailExponent_): below 2^64 as no later term is larger.
            const int shift = 64 + tailExponent_ - c[k].Exponent;
            tail_[k - WideTerms] = static_cast<std::uint64_t>(shift >= 128 ? 0 : c[k].Significand >> shift);
        }
    }

    constexpr TWide operator()(TWide x) const {
        // Only |x| < 1 converges and fits the fixed point: a caller's fault
        // otherwise, as the shift below would be negative.
        assert(x.Significand == 0 || x.Exponent < 0);
        // |x| 2^128, truncated; a zero has exponent 0.
        const int shift = -1 - x.Exponent;
        const U128 fixedX = x.Significand == 0 || shift >= 128 ? 0 : x.Significand >> shift;
        const bool subtract = alternating_ != x.Negative;
        const auto fixedX64 = static_cast<std::uint64_t>(fixedX >> 64);
        std::uint64_t tail = tail_[Count - WideTerms - 1];
        for (std::size_t k = Count - WideTerms - 1; k-- > 0;) {
            const auto product = static_cast<std::uint64_t>((U128(tail) * fixedX64) >> 64);
            tail = subtract ? tail_[k] - product : tail_[k] + product;
        }
        // The tail at 2^-127, then the leading terms.
        const int tailShift = 64 + tailExponent_;
        U128 sum = tailShift >= 0 ? U128(tail) << tailShift : (tailShift > -64 ? U128(tail >> -tailShift) : 0);
        for (std::size_t k = WideTerms; k-- > 0;) {
            const U128 product = MultiplyHigh(fixedX, sum);
            sum = subtract ? wide_[k] - product : wide_[k] + product;
        }
        return FromInteger(sum, -127, negative_);
    }

private:
    std::array<U128, WideTerms> wide_{};
    std::array<std::uint64_t, Count - WideTerms> tail_{};
    int tailExponent_;
    bool alternating_;
    bool negative_;
};

// A finite extended value, exactly.
inline TWide FromExtended(Extended x) {
    const std::uint64_t significand = SignificandOf(x);
    if (significand == 0) return {0, 0, SignBit(x)};
    const int field = SignExponentOf(x) & 0x7FFF;
    const int zeros = std::countl_zero(significand);
    return {U128(significand << zeros) << 64, (field == 0 ? 1 : field) - ExtendedExponentBias - zeros, SignBit(x)};
}

// Rounded once to the nearest extended value, ties to even; overflow gives
// an infinity and tiny values a denormal or zero.
inline Extended ToExtended(TWide w) { return RoundedToExtended(w.Negative, w.Exponent - 127, w.Significand); }

// A NaN argument comes back quiet, as from the x87.
inline Extended Quieted(Extended nan) {
    return ExtendedFromBits(SignExponentOf(nan), SignificandOf(nan) | 0x4000000000000000);
}

}  // namespace pelnix::transcendental
