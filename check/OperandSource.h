// Operands for the differential check, drawn to hit what is hard to get
// right: special values, denormals, the exponent limits, the int64 limits,
// sums that cancel, products and quotients on the overflow and underflow
// thresholds, and exact results that fall halfway between two extended
// values. Deterministic for a given seed.
#pragma once

#include <cstdint>

#include "SoftExtended.h"

namespace pelnix::check {

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed);

    std::uint64_t Bits();                 // 64 uniform random bits
    std::uint64_t Below(std::uint64_t n);  // uniform in [0, n), n > 0
    bool OneIn(unsigned n) { return Below(n) == 0; }

    SoftExtended Value();  // one operand of any kind
    // A second operand for a together with which it makes a hard case of
    // the operation ('+', '*' or '/'; '-' draws as '+').
    SoftExtended Partner(SoftExtended a, char operation);
    std::int64_t Int64();
    int Scale(SoftExtended x);  // an exponent for ScaleB, often onto a threshold
    double Double();
    // A significand with `bits` significant bits, the leading one at bit 63.
    std::uint64_t ShortSignificand(int bits);

private:
    std::uint64_t Significand();  // with the integer bit
    int Exponent();               // a biased exponent field 1..7FFE
    SoftExtended Special();
    SoftExtended Denormal();
    SoftExtended WithExponent(bool negative, int exponent, std::uint64_t significand);

    std::uint64_t state_[4];
};

}  // namespace pelnix::check
