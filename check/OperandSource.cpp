/*
 * Turns a seeded random stream into test operands that are weighted toward edge cases rather than
 * spread evenly. Bits advances the four shared state words and Below scales its output to a range;
 * the other draws build on these two, so each call shifts what later calls return. Significand and
 * Exponent supply the parts of an ordinary value, which Value mixes with special values and
 * denormals. Partner and Scale work backwards instead: they read the exponent field of a given
 * operand and choose the second one so that the result lands near a chosen place.
 */
#include "OperandSource.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <iterator>

namespace pelnix::check {

namespace {

constexpr int Bias = ExtendedExponentBias;
constexpr int MaxNormal = 0x7FFE;
constexpr std::uint64_t IntegerBit = ExtendedIntegerBit;

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The exponent must already fit in 15 bits, since it is ORed in beside the sign and a larger one
// would spill into it.
SoftExtended Extended(bool negative, int exponent, std::uint64_t significand) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), significand);
}

}  // namespace

// SplitMix advances seed through its reference, so the four words come from four different inputs.
// Its mixing is one-to-one, so at most one word can be zero; xoshiro would stay at zero forever
// from an all-zero state.
OperandSource::OperandSource(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**
std::uint64_t OperandSource::Bits() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    // Taken before the XORs below, which overwrite state_[1].
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

// Takes the high half of a 128-bit product, which needs no division: a draw of 2^63 with n = 6
// gives 3. The result stays below n because the draw is below 2^64.
std::uint64_t OperandSource::Below(std::uint64_t n) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(Bits()) * n) >> 64);
}

std::uint64_t OperandSource::ShortSignificand(int bits) {
    if (bits <= 0) bits = 1;
    if (bits > 64) bits = 64;
    // The full width is handled apart because shifting a 64-bit one by 64 is undefined.
    const std::uint64_t body = bits == 64 ? Bits() : Bits() & ((1ull << bits) - 1);
    // With bits = 3 and a body of 001, the shift by 61 puts 001 on top and the integer bit makes
    // it 101, leaving 61 zeros below.
    return IntegerBit | (body << (64 - bits));
}

std::uint64_t OperandSource::Significand() {
    switch (Below(8)) {
    case 0: return IntegerBit;
    case 1: return ~0ull;                                      // all ones: rounding carries
    case 2: return ~0ull << Below(64);                          // a run of ones
    case 3: return IntegerBit | (Bits() >> (1 + Below(63)));     // a run of zeros
    case 4:
    case 5: return ShortSignificand(1 + int(Below(64)));       // trailing zeros
    default: return IntegerBit | Bits();
    }
}

int OperandSource::Exponent() {
    switch (Below(6)) {
    case 0: return 1 + int(Below(MaxNormal));                              // anywhere
    case 1: return 1 + int(Below(70));                                     // near the bottom
    case 2: return MaxNormal - int(Below(70));                             // near the top
    // The unbiased exponent falls within -30 to +29 of 1023 or of -1022, so a conversion to double
    // is tried on both sides of each limit.
    case 3: return Bias + (OneIn(2) ? 1023 : -1022) + int(Below(60)) - 30;  // double's limits
    default: return Bias - 70 + int(Below(140));                           // ordinary and int64 sizes
    }
}

SoftExtended OperandSource::WithExponent(bool negative, int exponent, std::uint64_t significand) {
    if (exponent >= 1) return Extended(negative, exponent > MaxNormal ? MaxNormal : exponent, significand);
    // Below the normal range: the same value as a denormal, as far as it fits.
    const int shift = 1 - exponent;
    // Field 0 has the same scale as field 1, so exponent 0 costs one bit and exponent -2 costs
    // three. From a shift of 64 on the result is the smallest denormal, not zero.
    return Extended(negative, 0, shift >= 64 ? 1 : significand >> shift);
}

SoftExtended OperandSource::Denormal() {
    // Shifting by at least 1 clears the integer bit; with it set, field 0 would hold a
    // pseudo-denormal.
    const std::uint64_t significand = Significand() >> (1 + Below(63));
    return Extended(OneIn(2), 0, significand == 0 ? 1 : significand);
}

SoftExtended OperandSource::Special() {
    const bool negative = OneIn(2);
    // Bits 63 and 62 are cleared so that the NaN cases alone decide the quiet bit.
    const std::uint64_t payload = Bits() >> 2;
    switch (Below(17)) {
    case 0: return Extended(negative, 0, 0);
    case 1: return Extended(negative, 0x7FFF, IntegerBit);
    case 2: return Extended(negative, 0x7FFF, IntegerBit | (1ull << 62) | (OneIn(2) ? 0 : payload));  // quiet NaN
    // A zero payload would turn this into infinity, hence the 1.
    case 3: return Extended(negative, 0x7FFF, IntegerBit | (payload == 0 ? 1 : payload));             // signalling NaN
    case 4: return Extended(true, 0x7FFF, 0xC000000000000000ull);                                       // indefinite
    case 5: return Extended(negative, MaxNormal, ~0ull);
    case 6: return Extended(negative, 1, IntegerBit);
    case 7: return Extended(negative, 0, 1);
    case 8: return Extended(negative, 0, ~0ull >> 1);
    case 9: return Extended(negative, Bias, IntegerBit);
    // The int64 limits and their neighbours.
    case 10: return SoftExtended::FromInt64(INT64_MAX - std::int64_t(Below(4)));
    case 11: return SoftExtended::FromInt64(INT64_MIN + std::int64_t(Below(4)));
    case 12: return Extended(negative, Bias + 63, IntegerBit + Below(3));   // 2^63 and just above
    // Values here are half a unit apart: 2^63 - 0.5, 2^63 - 1 and 2^63 - 1.5.
    case 13: return Extended(negative, Bias + 62, ~0ull - Below(3));        // just below 2^63, halves
    case 14: return Extended(negative, Bias + 64, IntegerBit + Below(3));   // 2^64
    case 15: return Extended(negative, 0, IntegerBit | (Bits() >> Below(64)));  // pseudo-denormal
    default: return Extended(negative, Bias - int(Below(3)), IntegerBit | (Below(2) << 62));  // 1/2, 3/4, ...
    }
}

SoftExtended OperandSource::Value() {
    // A quarter of the draws are special, 15% denormal and the remaining 60% normal.
    const auto kind = Below(20);
    if (kind < 5) return Special();
    if (kind < 8) return Denormal();
    return Extended(OneIn(2), Exponent(), Significand());
}

SoftExtended OperandSource::Partner(SoftExtended a, char operation) {
    if (OneIn(2)) return Value();
    const bool negative = OneIn(2);
    int ea = a.SignExponent() & 0x7FFF;
    // Infinities and NaNs have no exponent to aim from.
    if (ea == 0x7FFF) return Value();
    // Denormals are scaled like field 1, so the distances and targets below count from there.
    if (ea == 0) ea = 1;
    if (operation == '+' || operation == '-') {
        // Cancellation: nearly the same value; or a distance around where
        // the smaller significand leaves the 128-bit window.
        static constexpr int Distances[] = {0, 0, 0, 1, 1, 2, 3, 62, 63, 64, 65, 66, 127, 128, 129};
        const int distance = OneIn(4) ? int(Below(140)) : Distances[Below(std::size(Distances))];
        std::uint64_t significand = Significand();
        // Within two units of a's significand, so that operands at distance 0 cancel almost
        // entirely when the signs oppose. A sum that wraps past 2^64 gets its leading bit back
        // from the OR below.
        if (OneIn(3)) significand = a.Significand() + Below(5) - 2;
        return WithExponent(negative, ea + (OneIn(2) ? distance : -distance), significand | IntegerBit);
    }
    // A result near a threshold: the overflow exponent, the normal bottom,
    // or deep into the denormals and past them.
    int target;
    switch (Below(4)) {
    case 0: target = MaxNormal + 1 - int(Below(3)); break;
    case 1: target = 2 - int(Below(4)); break;
    case 2: target = -int(Below(70)); break;
    default: target = Bias + int(Below(100)) - 50; break;
    }
    // Significands whose exact product or quotient has few enough bits to be
    // exact or halfway at the rounding place.
    std::uint64_t significand = Significand();
    if (OneIn(2)) {
        const int usedByA = 64 - std::countr_zero(a.Significand() | 1);
        significand = ShortSignificand(OneIn(2) ? 66 - usedByA + int(Below(3)) - 1 : int(Below(64)) + 1);
    }
    // A product's field is about ea + eb - Bias and a quotient's about ea - eb + Bias, each solved
    // here for eb. For a = 2 (ea = Bias + 1), '*' and target 0x7FFF, eb is 0x7FFE. The
    // significands can still move the result by one exponent.
    const int eb = operation == '*' ? target - ea + Bias : ea - target + Bias;
    return WithExponent(negative, std::clamp(eb, -70, MaxNormal), significand);
}

std::int64_t OperandSource::Int64() {
    switch (Below(6)) {
    case 0: return INT64_MAX - std::int64_t(Below(2048));
    case 1: return INT64_MIN + std::int64_t(Below(2048));
    case 2: return std::int64_t(Below(2001)) - 1000;
    case 3: {
        // The power stops at 2^62, so neither the negation nor the offset of up to 2 can overflow.
        const std::int64_t power = std::int64_t(1ull << Below(63));
        return (OneIn(2) ? power : -power) + std::int64_t(Below(5)) - 2;
    }
    case 4: return std::int64_t(Bits() >> Below(64));
    default: return std::int64_t(Bits());
    }
}

int OperandSource::Scale(SoftExtended x) {
    int ex = x.SignExponent() & 0x7FFF;
    if (ex == 0) ex = 1;
    switch (Below(6)) {
    // The result's field becomes 0x7FFD to 0x7FFF; x = 1 with the top target gives 0x7FFF - 0x3FFF
    // = 16384, the first power of two that overflows.
    case 0: return MaxNormal + 1 - int(Below(3)) - ex;  // onto the overflow threshold
    case 1: return 1 - int(Below(70)) - ex;             // onto the bottom and into the denormals
    case 2: return int(Below(141)) - 70;
    // The extreme ints test that adding the scale to an exponent does not wrap.
    case 3: return OneIn(2) ? INT_MAX - int(Below(3)) : INT_MIN + int(Below(3));
    case 4: return int(Below(70000)) - 35000;
    default: return static_cast<int>(static_cast<std::uint32_t>(Bits()));
    }
}

double OperandSource::Double() {
    std::uint64_t bits = Bits();
    switch (Below(4)) {
    case 0: bits &= ~(0x7FFull << 52); break;                        // denormal or zero
    case 1: bits |= 0x7FFull << 52; if (OneIn(2)) bits &= ~(1ull << 51); break;  // NaN, signalling or quiet, or infinity
    // Keeps the sign, the exponent and at most the lowest fraction bit, giving powers of two and
    // their next neighbours in magnitude, or zero, infinity and the like at the end exponents.
    case 2: bits &= (1ull << 63) | (0x7FFull << 52) | (OneIn(2) ? 0 : 1); break;
    default: break;
    }
    return std::bit_cast<double>(bits);
}

}  // namespace pelnix::check
