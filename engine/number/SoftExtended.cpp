// Each operation works on the exact result held in 128 bits (bits shifted
// out leave a sticky 1, so the result is never mistaken for a rounding
// boundary) and rounds it once, as the x87 does.
#include "SoftExtended.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace pelnix {

namespace soft_detail {
constinit thread_local unsigned flags = 0;
}

namespace {

using U128 = unsigned __int128;

constexpr int Bias = ExtendedExponentBias;
constexpr int MaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = ExtendedIntegerBit;
constexpr std::uint64_t QuietBit = 1ull << 62;
constexpr std::uint64_t Half = 1ull << 63;  // the rounding boundary of a low word
// Scales beyond this carry every finite value past both ends of the range,
// so clamping to it keeps exponent sums inside int.
constexpr int ScaleLimit = 1 << 20;
int ClampedScale(int n) { return std::clamp(n, -ScaleLimit, ScaleLimit); }

void Raise(unsigned flags) { soft_detail::flags |= flags; }

SoftExtended Make(bool negative, int exponent, std::uint64_t significand) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | unsigned(exponent)),
                                  significand);
}

SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }
SoftExtended Infinity(bool negative) { return Make(negative, MaxExponent, IntegerBit); }
// The real indefinite, the result of every invalid operation.
SoftExtended Indefinite() { return Make(true, MaxExponent, IntegerBit | QuietBit); }

int ExponentField(SoftExtended x) { return x.SignExponent() & 0x7FFF; }

enum class Kind { Zero, Denormal, Normal, Infinity, QuietNaN, SignallingNaN, Unsupported };

Kind Classify(SoftExtended x) {
    const int e = ExponentField(x);
    const std::uint64_t m = x.Significand();
    // A pseudo-denormal (field 0 with the integer bit) counts as a denormal:
    // the x87 takes it at the scale of field 1 too.
    if (e == 0) return m == 0 ? Kind::Zero : Kind::Denormal;
    // Without the integer bit the encoding is an unnormal, a pseudo-infinity
    // or a pseudo-NaN, which the x87 refuses as operands.
    if ((m & IntegerBit) == 0) return Kind::Unsupported;
    if (e != MaxExponent) return Kind::Normal;
    if ((m << 1) == 0) return Kind::Infinity;
    return (m & QuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
}

bool IsNaNKind(Kind k) { return k == Kind::QuietNaN || k == Kind::SignallingNaN; }
bool IsFiniteNonzero(Kind k) { return k == Kind::Normal || k == Kind::Denormal; }

// Normal finite operand: exponent field 1..7FFE with the integer bit.
bool IsNormal(SoftExtended x) {
    return unsigned(ExponentField(x) - 1) < unsigned(MaxExponent - 1) && (x.Significand() & IntegerBit) != 0;
}

// The exponent a finite nonzero value's significand is scaled by: a
// denormal (field 0) has the scale of field 1 without the integer bit.
int Exponent(SoftExtended x) {
    const int e = ExponentField(x);
    return e == 0 ? 1 : e;
}

SoftExtended Quieted(SoftExtended x) { return SoftExtended::FromBits(x.SignExponent(), x.Significand() | QuietBit); }

// The NaN result when a NaN is among the operands: a signalling NaN raises
// invalid; a quiet NaN wins over a signalling one, and of two NaNs of the
// same kind the one with the larger significand wins.
SoftExtended PropagateNaN(SoftExtended a, Kind ka, SoftExtended b, Kind kb) {
    if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN) Raise(SoftInvalid);
    if (!IsNaNKind(kb)) return Quieted(a);
    if (!IsNaNKind(ka)) return Quieted(b);
    if (ka != kb) return ka == Kind::QuietNaN ? a : b;
    if (a.Significand() != b.Significand()) return Quieted(a.Significand() > b.Significand() ? a : b);
    // Equal significands: the positive one.
    return Quieted(SignBit(a) ? b : a);
}

// When either operand is a NaN or an encoding the x87 refuses, sets the
// result the x87 gives and returns true.
bool NaNOperands(SoftExtended a, Kind ka, SoftExtended b, Kind kb, SoftExtended& result) {
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        Raise(SoftInvalid);
        result = Indefinite();
        return true;
    }
    if (IsNaNKind(ka) || IsNaNKind(kb)) {
        result = PropagateNaN(a, ka, b, kb);
        return true;
    }
    return false;
}

SoftExtended InvalidOperation() {
    Raise(SoftInvalid);
    return Indefinite();
}

void RaiseDenormalOperands(Kind ka, Kind kb) {
    if (ka == Kind::Denormal || kb == Kind::Denormal) Raise(SoftDenormal);
}

int CountLeadingZeros(U128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// v >> n with the bits shifted out folded into bit 0.
U128 ShiftRightSticky(U128 v, int n) {
    if (n <= 0) return v;
    if (n >= 128) return v != 0 ? 1 : 0;
    return (v >> n) | U128((v << (128 - n)) != 0);
}

// Round to nearest even: whether the kept word goes up by one, given the
// word of the bits below it.
bool RoundsUp(std::uint64_t kept, std::uint64_t below) { return (below > Half) | ((below == Half) & ((kept & 1) != 0)); }

// A result whose leading bit lies below the smallest normal exponent:
// denormalised, then rounded at the significand's last place. Tininess is
// judged after rounding, as the x87 does: a value that rounds up to the
// smallest normal with an unbounded exponent is not tiny.
[[gnu::noinline]] SoftExtended RoundTiny(bool negative, int exponent, U128 sig) {
    const auto fullKept = static_cast<std::uint64_t>(sig >> 64);
    const auto fullBelow = static_cast<std::uint64_t>(sig);
    const bool tiny = exponent < 0 || !(fullKept == ~0ull && fullBelow >= Half);
    const U128 shifted = ShiftRightSticky(sig, 1 - exponent);
    auto kept = static_cast<std::uint64_t>(shifted >> 64);
    const auto below = static_cast<std::uint64_t>(shifted);
    if (RoundsUp(kept, below)) ++kept;  // kept < 2^63 before, so no carry out
    if (below != 0) Raise(tiny ? SoftInexact | SoftUnderflow : SoftInexact);
    // Rounding up into the integer bit gives the smallest normal, field 1.
    return Make(negative, int(kept >> 63), kept);
}

[[gnu::noinline]] SoftExtended Overflow(bool negative) {
    Raise(SoftOverflow | SoftInexact);
    return Infinity(negative);
}

// The value (-1)^negative * sig * 2^(exponent - Bias - 127) with bit 127 of
// sig set, rounded once to the format: exponent is the biased exponent of
// the result before rounding.
inline SoftExtended RoundNormalized(bool negative, int exponent, U128 sig) {
    if (unsigned(exponent - 1) >= unsigned(MaxExponent - 1)) [[unlikely]] {
        if (exponent <= 0) return RoundTiny(negative, exponent, sig);
        return Overflow(negative);
    }
    auto kept = static_cast<std::uint64_t>(sig >> 64);
    const auto below = static_cast<std::uint64_t>(sig);
    // Arithmetic rather than branches: whether a result rounds up is a coin
    // toss to a branch predictor.
    Raise(below != 0 ? unsigned(SoftInexact) : 0u);
    kept += RoundsUp(kept, below);
    if (kept == 0) [[unlikely]] {  // carried out of the significand
        kept = IntegerBit;
        if (++exponent == MaxExponent) return Overflow(negative);
    }
    return Make(negative, exponent, kept);
}

// As RoundNormalized for any nonzero sig.
inline SoftExtended RoundPack(bool negative, int exponent, U128 sig) {
    const int shift = CountLeadingZeros(sig);
    return RoundNormalized(negative, exponent - shift, sig << shift);
}

// As RoundNormalized for a sig whose bit 127 or 126 leads, as sums and
// products of normal operands have.
inline SoftExtended RoundNearlyNormalized(bool negative, int exponent, U128 sig) {
    const int shift = 1 - static_cast<int>(sig >> 127);
    return RoundNormalized(negative, exponent - shift, sig << shift);
}

// The sum of a and b, finite and nonzero, with the signs given.
[[gnu::always_inline]] inline SoftExtended AddFinite(SoftExtended a, bool signA, SoftExtended b, bool signB) {
    std::uint64_t ma = a.Significand();
    std::uint64_t mb = b.Significand();
    int ea = Exponent(a);
    int eb = Exponent(b);
    if (ea < eb || (ea == eb && ma < mb)) {
        std::swap(ea, eb);
        std::swap(ma, mb);
        std::swap(signA, signB);
    }
    // The larger significand is the high word; the smaller one is shifted
    // right across both words, what falls out below them leaving a sticky 1.
    const int distance = ea - eb;
    std::uint64_t high = 0;
    std::uint64_t low = 1;
    if (distance < 64) {
        high = mb >> distance;
        low = (mb << 1) << (63 - distance);
    } else if (distance < 128) {
        low = (mb >> (distance - 64)) | std::uint64_t(((mb << 1) << (127 - distance)) != 0);
    }
    if (signA == signB) {
        std::uint64_t sum;
        if (__builtin_add_overflow(ma, high, &sum)) {
            // One more bit: shift it in from above. Nothing is lost below, as
            // a carry needs a distance under 64, which leaves bit 0 clear.
            low = (low >> 1) | (sum << 63);
            return RoundNormalized(signA, ea + 1, (U128(IntegerBit | (sum >> 1)) << 64) | low);
        }
        const U128 total = (U128(sum) << 64) | low;
        if ((sum & IntegerBit) != 0) return RoundNormalized(signA, ea, total);
        return RoundPack(signA, ea, total);  // two denormals
    }
    const U128 difference = (U128(ma) << 64) - ((U128(high) << 64) | low);
    // From a distance of 2 the difference keeps its leading bit at 127 or 126.
    if (distance >= 2) return RoundNearlyNormalized(signA, ea, difference);
    if (difference == 0) return Zero(false);  // an exact zero sum is +0 when rounding to nearest
    return RoundPack(signA, ea, difference);
}

// A finite nonzero value with the given sign, a pseudo-denormal (field 0
// with the integer bit) written with field 1 as the x87 writes its results.
SoftExtended Canonical(bool negative, SoftExtended x) {
    const int field = ExponentField(x) == 0 && (x.Significand() & IntegerBit) != 0 ? 1 : ExponentField(x);
    return Make(negative, field, x.Significand());
}

[[gnu::noinline]] SoftExtended AddSpecial(SoftExtended a, bool signA, SoftExtended b, bool signB) {
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    SoftExtended result;
    if (NaNOperands(a, ka, b, kb, result)) return result;
    RaiseDenormalOperands(ka, kb);
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity && signA != signB) return InvalidOperation();
        return Infinity(signA);
    }
    if (kb == Kind::Infinity) return Infinity(signB);
    if (ka == Kind::Zero) {
        if (kb == Kind::Zero) return Zero(signA && signB);
        return Canonical(signB, b);
    }
    if (kb == Kind::Zero) return Canonical(signA, a);
    return AddFinite(a, signA, b, signB);
}

SoftExtended Add(SoftExtended a, SoftExtended b, bool negateB) {
    const bool signA = SignBit(a);
    const bool signB = SignBit(b) != negateB;
    if (IsNormal(a) && IsNormal(b)) [[likely]] return AddFinite(a, signA, b, signB);
    return AddSpecial(a, signA, b, signB);
}

SoftExtended MultiplySpecial(SoftExtended a, Kind ka, SoftExtended b, Kind kb) {
    SoftExtended result;
    if (NaNOperands(a, ka, b, kb, result)) return result;
    RaiseDenormalOperands(ka, kb);
    const bool negative = SignBit(a) != SignBit(b);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero) return InvalidOperation();
        return Infinity(negative);
    }
    return Zero(negative);
}

SoftExtended DivideSpecial(SoftExtended a, Kind ka, SoftExtended b, Kind kb) {
    SoftExtended result;
    if (NaNOperands(a, ka, b, kb, result)) return result;
    const bool negative = SignBit(a) != SignBit(b);
    if (kb == Kind::Zero && IsFiniteNonzero(ka)) {
        // Division by zero takes precedence over a denormal dividend.
        Raise(SoftZeroDivide);
        return Infinity(negative);
    }
    RaiseDenormalOperands(ka, kb);
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity) return InvalidOperation();
        return Infinity(negative);
    }
    if (kb == Kind::Infinity) return Zero(negative);
    if (kb == Kind::Zero) return InvalidOperation();  // 0/0
    return Zero(negative);
}

// Significand and exponent of a finite nonzero value with the integer bit
// set, denormals shifted up.
struct Normalized {
    std::uint64_t significand;
    int exponent;
};

Normalized Normalize(SoftExtended x) {
    const int shift = std::countl_zero(x.Significand());
    return {x.Significand() << shift, Exponent(x) - shift};
}

// (high:low) / divisor for high < divisor: the 64-bit quotient and remainder.
std::uint64_t DivideWide(U128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t quotient;
    asm("divq %[d]"
        : "=a"(quotient), "=d"(remainder)
        : [d] "rm"(divisor), "a"(static_cast<std::uint64_t>(dividend)), "d"(static_cast<std::uint64_t>(dividend >> 64)));
    return quotient;
#else
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend - U128(quotient) * divisor);
    return quotient;
#endif
}

enum class Order { Less, Equal, Greater, Unordered };

// The order of a and b, neither a NaN nor both zeros.
Order OrderOfFinite(SoftExtended a, SoftExtended b) {
    const bool signA = SignBit(a);
    const bool signB = SignBit(b);
    if (signA != signB) return signA ? Order::Less : Order::Greater;
    // Zeros and denormals count at the scale of field 1, where a zero
    // significand sorts lowest.
    const U128 magnitudeA = (U128(Exponent(a)) << 64) | a.Significand();
    const U128 magnitudeB = (U128(Exponent(b)) << 64) | b.Significand();
    if (magnitudeA == magnitudeB) return Order::Equal;
    return (magnitudeA < magnitudeB) != signA ? Order::Less : Order::Greater;
}

// The comparison of a and b; a NaN operand raises invalid when signalling
// or when the compare is the ordered one.
Order Compare(SoftExtended a, SoftExtended b, bool ordered) {
    if (IsNormal(a) && IsNormal(b)) [[likely]] return OrderOfFinite(a, b);
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    if (IsNaNKind(ka) || IsNaNKind(kb) || ka == Kind::Unsupported || kb == Kind::Unsupported) {
        if (ordered || ka == Kind::SignallingNaN || kb == Kind::SignallingNaN || ka == Kind::Unsupported ||
            kb == Kind::Unsupported) {
            Raise(SoftInvalid);
        }
        return Order::Unordered;
    }
    RaiseDenormalOperands(ka, kb);
    if (ka == Kind::Zero && kb == Kind::Zero) return Order::Equal;
    return OrderOfFinite(a, b);
}

// The quiet copy of a NaN, raising invalid for a signalling one, or the
// indefinite for an unsupported encoding.
SoftExtended NaNResult(SoftExtended x, Kind k) {
    if (k == Kind::Unsupported) return InvalidOperation();
    if (k == Kind::SignallingNaN) Raise(SoftInvalid);
    return Quieted(x);
}

// The result of Trunc and ScaleB for an operand that is not finite and
// nonzero: zeros and infinities pass unchanged, NaNs as NaNResult; false for
// the finite nonzero ones.
bool NotFiniteNonzero(SoftExtended x, Kind k, SoftExtended& result) {
    if (IsFiniteNonzero(k)) return false;
    result = k == Kind::Zero || k == Kind::Infinity ? x : NaNResult(x, k);
    return true;
}

}  // namespace

namespace {

SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return SoftExtended();
    const int shift = std::countl_zero(magnitude);
    return Make(negative, Bias + 63 - shift, magnitude << shift);
}

}  // namespace

SoftExtended SoftExtended::FromInt64(std::int64_t i) {
    const std::uint64_t bits = static_cast<std::uint64_t>(i);
    return FromMagnitude(i < 0, i < 0 ? 0 - bits : bits);
}

SoftExtended SoftExtended::FromUInt64(std::uint64_t u) { return FromMagnitude(false, u); }

SoftExtended SoftExtended::FromParts(bool negative, int binaryExponent, unsigned __int128 significand) {
    if (significand == 0) return Zero(negative);
    return RoundPack(negative, ClampedScale(binaryExponent) + Bias + 127, significand);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }

namespace {

[[gnu::noinline]] SoftExtended MultiplyUnusual(SoftExtended a, SoftExtended b) {
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    if (!IsFiniteNonzero(ka) || !IsFiniteNonzero(kb)) return MultiplySpecial(a, ka, b, kb);
    Raise(SoftDenormal);
    const U128 product = U128(a.Significand()) * b.Significand();
    return RoundPack(SignBit(a) != SignBit(b), Exponent(a) + Exponent(b) - Bias + 1, product);
}

}  // namespace

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (!(IsNormal(a) && IsNormal(b))) [[unlikely]] return MultiplyUnusual(a, b);
    const U128 product = U128(a.Significand()) * b.Significand();
    return RoundNearlyNormalized(SignBit(a) != SignBit(b), ExponentField(a) + ExponentField(b) - Bias + 1, product);
}

namespace {

// The quotient of two significands with the integer bit set and exponents.
SoftExtended DivideNormalized(bool negative, Normalized n, Normalized d) {
    // The quotient of the significands lies in (1/2, 2); shift the dividend
    // so that its integer quotient has exactly 64 bits.
    const bool atLeastOne = n.significand >= d.significand;
    const U128 dividend = U128(n.significand) << (atLeastOne ? 63 : 64);
    std::uint64_t remainder;
    const std::uint64_t quotient = DivideWide(dividend, d.significand, remainder);
    // The remainder only says where the exact quotient lies between two
    // neighbours: below, at or above the halfway point.
    std::uint64_t below = 0;
    if (remainder != 0) {
        const std::uint64_t rest = d.significand - remainder;
        below = remainder < rest ? 1 : remainder == rest ? Half : Half | 1;
    }
    const int exponent = n.exponent - d.exponent + Bias - (atLeastOne ? 0 : 1);
    return RoundNormalized(negative, exponent, (U128(quotient) << 64) | below);
}

[[gnu::noinline]] SoftExtended DivideUnusual(SoftExtended a, SoftExtended b) {
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    if (!IsFiniteNonzero(ka) || !IsFiniteNonzero(kb)) return DivideSpecial(a, ka, b, kb);
    Raise(SoftDenormal);
    return DivideNormalized(SignBit(a) != SignBit(b), Normalize(a), Normalize(b));
}

}  // namespace

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (!(IsNormal(a) && IsNormal(b))) [[unlikely]] return DivideUnusual(a, b);
    return DivideNormalized(SignBit(a) != SignBit(b), {a.Significand(), ExponentField(a)},
                            {b.Significand(), ExponentField(b)});
}

bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b, false) == Order::Equal; }
bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b, true) == Order::Less; }
bool operator<=(SoftExtended a, SoftExtended b) {
    const Order order = Compare(a, b, true);
    return order == Order::Less || order == Order::Equal;
}

namespace {

// An integral value near x, as frndint: toward zero, or to nearest with ties
// to even. Zeros keep their sign, as do values that round to zero.
SoftExtended ToIntegral(SoftExtended x, bool toNearest) {
    const Kind k = Classify(x);
    SoftExtended result;
    if (NotFiniteNonzero(x, k, result)) return result;
    const bool negative = SignBit(x);
    if (k == Kind::Denormal) {  // far below one half
        Raise(SoftDenormal | SoftInexact);
        return Zero(negative);
    }
    const int field = ExponentField(x);
    const int unbiased = field - Bias;
    if (unbiased >= 63) return x;  // no fraction bits
    if (unbiased < 0) {
        Raise(SoftInexact);
        // Only a magnitude above one half goes to one.
        const bool toOne = toNearest && unbiased == -1 && x.Significand() > IntegerBit;
        return toOne ? Make(negative, Bias, IntegerBit) : Zero(negative);
    }
    const std::uint64_t unit = 1ull << (63 - unbiased);  // the last integral place
    const std::uint64_t fraction = x.Significand() & (unit - 1);
    if (fraction == 0) return x;
    Raise(SoftInexact);
    std::uint64_t whole = x.Significand() - fraction;
    const std::uint64_t half = unit >> 1;
    if (toNearest && (fraction > half || (fraction == half && (whole & unit) != 0))) {
        whole += unit;
        if (whole == 0) return Make(negative, field + 1, IntegerBit);  // carried into the next power of two
    }
    return Make(negative, field, whole);
}

}  // namespace

SoftExtended Trunc(SoftExtended x) { return ToIntegral(x, false); }
SoftExtended RoundToIntegral(SoftExtended x) { return ToIntegral(x, true); }

SoftExtended ScaleB(SoftExtended x, int n) {
    const Kind k = Classify(x);
    SoftExtended result;
    if (NotFiniteNonzero(x, k, result)) return result;
    if (k == Kind::Denormal) Raise(SoftDenormal);
    return RoundPack(SignBit(x), Exponent(x) + 1 + ClampedScale(n), U128(x.Significand()) << 63);
}

int ILogB(SoftExtended x) {
    const Kind k = Classify(x);
    if (k == Kind::Infinity) return INT_MAX;
    if (!IsFiniteNonzero(k)) return INT_MIN;
    return Normalize(x).exponent - Bias;
}

std::int64_t TruncToInt64(SoftExtended x) {
    const Kind k = Classify(x);
    if (k == Kind::Zero) return 0;
    if (k == Kind::Denormal) {  // a store raises no denormal flag
        Raise(SoftInexact);
        return 0;
    }
    const int unbiased = ExponentField(x) - Bias;
    if (k == Kind::Normal && unbiased < 63) {
        if (unbiased < 0) {
            Raise(SoftInexact);
            return 0;
        }
        const std::uint64_t magnitude = x.Significand() >> (63 - unbiased);
        if ((x.Significand() << (unbiased + 1)) != 0) Raise(SoftInexact);
        return SignBit(x) ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }
    // -2^63 is the one value from 2^63 up in magnitude that fits.
    if (k == Kind::Normal && unbiased == 63 && SignBit(x) && x.Significand() == IntegerBit) return INT64_MIN;
    Raise(SoftInvalid);
    return INT64_MIN;
}

double ToDouble(SoftExtended x) {
    const Kind k = Classify(x);
    const std::uint64_t sign = SignBit(x) ? 1ull << 63 : 0;
    constexpr std::uint64_t ExponentMask = 0x7FFull << 52;
    constexpr std::uint64_t DoubleQuietBit = 1ull << 51;
    std::uint64_t bits = 0;
    switch (k) {
    case Kind::Zero: bits = sign; break;
    case Kind::Infinity: bits = sign | ExponentMask; break;
    case Kind::Unsupported:
        Raise(SoftInvalid);
        bits = (1ull << 63) | ExponentMask | DoubleQuietBit;
        break;
    case Kind::QuietNaN:
    case Kind::SignallingNaN:
        if (k == Kind::SignallingNaN) Raise(SoftInvalid);
        // The NaN keeps the leading bits of its fraction.
        bits = sign | ExponentMask | DoubleQuietBit | ((x.Significand() >> 11) & ((1ull << 52) - 1));
        break;
    case Kind::Denormal:  // a store raises no denormal flag
    case Kind::Normal: {
        const Normalized n = Normalize(x);
        const int exponent = n.exponent - Bias + 1023;  // biased for double
        if (exponent >= 1) {
            std::uint64_t kept = n.significand >> 11;
            const std::uint64_t below = n.significand << 53;
            int field = exponent;
            if (below != 0) {
                Raise(SoftInexact);
                if (RoundsUp(kept, below) && ++kept == 1ull << 53) {
                    kept >>= 1;
                    ++field;
                }
            }
            if (field >= 0x7FF) {
                Raise(SoftOverflow | SoftInexact);
                bits = sign | ExponentMask;
            } else {
                bits = sign | (std::uint64_t(field) << 52) | (kept & ((1ull << 52) - 1));
            }
            break;
        }
        // A double denormal: tiny unless it rounds up to the smallest normal
        // with an unbounded exponent.
        const bool tiny = exponent < 0 || !((n.significand >> 11) == (1ull << 53) - 1 && (n.significand & 0x7FF) >= 0x400);
        const U128 shifted = ShiftRightSticky(U128(n.significand) << 64, 12 - exponent);
        std::uint64_t kept = static_cast<std::uint64_t>(shifted >> 64);
        const auto below = static_cast<std::uint64_t>(shifted);
        if (RoundsUp(kept, below)) ++kept;  // into bit 52 gives the smallest normal
        if (below != 0) Raise(tiny ? SoftInexact | SoftUnderflow : SoftInexact);
        bits = sign | kept;
        break;
    }
    }
    return std::bit_cast<double>(bits);
}

}  // namespace pelnix
