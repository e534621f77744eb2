// The x87 80-bit extended format in software, bit for bit as the x87 computes
// with precision control at 64 bits and rounding to nearest even: a 64-bit
// significand with an explicit integer bit, a 15-bit exponent, x87 denormals,
// infinities and NaNs. It is plain integer arithmetic on 64- and 128-bit
// integers, so it gives the same results on every processor and touches no
// processor state. Exception conditions are gathered in per-thread sticky
// flags, as the x87 gathers them in its status word. Encodings the x87
// refuses (unnormals, pseudo-NaNs, pseudo-infinities) are invalid operands
// giving the indefinite; pseudo-denormals are taken as the x87 takes them.
#pragma once

#include <bit>
#include <cstdint>

#include "ExtendedFormat.h"

namespace pelnix {

// The same bit values as the x87 status flags.
enum SoftFlag : unsigned {
    SoftInvalid = 0x01,
    SoftDenormal = 0x02,
    SoftZeroDivide = 0x04,
    SoftOverflow = 0x08,
    SoftUnderflow = 0x10,
    SoftInexact = 0x20,
};

namespace soft_detail {
extern constinit thread_local unsigned flags;
}

// The flags gathered by this thread since they were last replaced.
inline unsigned SoftFlags() { return soft_detail::flags; }
inline void SetSoftFlags(unsigned f) { soft_detail::flags = f; }

// The flags that operation raises; the thread's gathered flags gain them too.
template <typename Operation>
unsigned SoftFlagsRaisedBy(Operation&& operation) {
    const unsigned before = SoftFlags();
    SetSoftFlags(0);
    operation();
    const unsigned raised = SoftFlags();
    SetSoftFlags(before | raised);
    return raised;
}

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0
    // Exact, as every double is an extended value; a signalling NaN is
    // quieted with SoftInvalid and a denormal raises SoftDenormal, as fld does.
    // Inline and constexpr, so that a constant written as a double (a 0 to
    // compare with, a 0.5, a limit) costs nothing where it is used.
    constexpr SoftExtended(double d);
    static SoftExtended FromInt64(std::int64_t i);    // exact
    static SoftExtended FromUInt64(std::uint64_t u);  // exact
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = signExponent;
        return x;
    }
    // (-1)^negative * significand * 2^binaryExponent rounded once to the
    // format, with the overflow, underflow and inexact flags of the x87.
    static SoftExtended FromParts(bool negative, int binaryExponent, unsigned __int128 significand);

    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    // Flips the sign bit only, NaNs included, as fchs.
    constexpr SoftExtended operator-() const {
        return FromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000u), significand_);
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered with everything, +0 equals -0.
    // == and != are the x87's quiet compare (fucomi: SoftInvalid for a
    // signalling NaN only); < <= > >= its ordered compare (fcomi:
    // SoftInvalid for any NaN), as compilers emit them for long double.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator<=(SoftExtended a, SoftExtended b);
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended::SoftExtended(double d) {
    constexpr std::uint64_t quietBit = 1ull << 62;
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const unsigned sign = (bits >> 63) != 0 ? 0x8000u : 0u;
    const int exponent = int(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (exponent == 0x7FF) {
        significand_ = ExtendedIntegerBit | (fraction << 11);
        if (fraction != 0 && (significand_ & quietBit) == 0) {
            soft_detail::flags |= SoftInvalid;
            significand_ |= quietBit;
        }
        signExponent_ = static_cast<std::uint16_t>(sign | 0x7FFFu);
    } else if (exponent == 0) {
        if (fraction == 0) {
            signExponent_ = static_cast<std::uint16_t>(sign);
            return;
        }
        soft_detail::flags |= SoftDenormal;
        const int shift = std::countl_zero(fraction);
        // fraction * 2^-1074 with the leading bit moved to bit 63.
        significand_ = fraction << shift;
        signExponent_ = static_cast<std::uint16_t>(sign | unsigned(ExtendedExponentBias + 63 - 1074 - shift));
    } else {
        significand_ = ExtendedIntegerBit | (fraction << 11);
        signExponent_ = static_cast<std::uint16_t>(sign | unsigned(exponent - 1023 + ExtendedExponentBias));
    }
}

constexpr bool SignBit(SoftExtended x) { return (x.SignExponent() & 0x8000u) != 0; }
constexpr bool IsNaN(SoftExtended x) {
    return (x.SignExponent() & 0x7FFFu) == 0x7FFFu && (x.Significand() << 1) != 0;
}
constexpr bool IsInf(SoftExtended x) {
    return (x.SignExponent() & 0x7FFFu) == 0x7FFFu && (x.Significand() << 1) == 0;
}
constexpr bool IsFinite(SoftExtended x) { return (x.SignExponent() & 0x7FFFu) != 0x7FFFu; }
constexpr SoftExtended Fabs(SoftExtended x) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() & 0x7FFFu), x.Significand());
}
constexpr SoftExtended CopySign(SoftExtended magnitude, SoftExtended sign) {
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>((magnitude.SignExponent() & 0x7FFFu) | (sign.SignExponent() & 0x8000u)),
        magnitude.Significand());
}

// The integral part toward zero, as frndint with rounding by chopping.
SoftExtended Trunc(SoftExtended x);
// The nearest integral value, ties to even, as frndint rounding to nearest.
SoftExtended RoundToIntegral(SoftExtended x);
// x * 2^n rounded once, as fscale with an integral scale.
SoftExtended ScaleB(SoftExtended x, int n);
// The unbiased exponent of a finite nonzero x, denormals included; INT_MIN
// for zero and NaN, INT_MAX for infinity (as ilogb on x86).
int ILogB(SoftExtended x);
// The integral part toward zero as int64 (fistp with truncation): NaN,
// infinity or an integral part outside int64 gives INT64_MIN, the integer
// indefinite, and raises SoftInvalid.
std::int64_t TruncToInt64(SoftExtended x);
// Rounded to nearest even with the double's range, as fstp to a double.
double ToDouble(SoftExtended x);

}  // namespace pelnix
