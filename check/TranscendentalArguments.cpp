#include "TranscendentalArguments.h"

#include <quadmath.h>

namespace pelnix::check {

namespace {

constexpr int Bias = ExtendedExponentBias;

// To 34 digits, beyond binary128's precision.
const __float128 PiOverFour = strtoflt128("0.7853981633974483096156608458198757", nullptr);
const __float128 Ln2 = strtoflt128("0.6931471805599453094172321214581766", nullptr);

TArgument Make(bool negative, int exponent, std::uint64_t significand) {
    return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), significand | ExtendedIntegerBit};
}

// The extended value nearest to a binary128 value (which must be normal in
// the extended range), moved by a few units in the last place.
TArgument Near(__float128 value, std::int64_t units) {
    const bool negative = value < 0;
    int exponent = 0;
    const __float128 fraction = frexpq(negative ? -value : value, &exponent);  // [0.5, 1)
    auto significand = static_cast<std::uint64_t>(ldexpq(fraction, 64) + 0.5);
    if (significand == 0) {  // rounded up to 2^64
        significand = ExtendedIntegerBit;
        ++exponent;
    }
    significand += static_cast<std::uint64_t>(units);
    if ((significand & ExtendedIntegerBit) == 0) significand = ~0ull;
    return Make(negative, exponent - 1 + Bias, significand);
}

// Any finite value with an exponent field from first to last.
TArgument Anywhere(OperandSource& source, int first, int last) {
    return Make(source.OneIn(2), first + static_cast<int>(source.Below(static_cast<std::uint64_t>(last - first + 1))),
                source.Bits());
}

std::int64_t FewUnits(OperandSource& source) { return static_cast<std::int64_t>(source.Below(33)) - 16; }

TArgument Trigonometric(OperandSource& source) {
    switch (source.Below(6)) {
    case 0: return Anywhere(source, 1, 0x7FFE);  // huge ones most of all
    case 1: return Anywhere(source, Bias - 70, Bias + 70);
    case 2: {  // next to a multiple of pi/2 below 2^64
        const auto k = static_cast<std::int64_t>(source.Bits() >> source.Below(64));
        if (k == 0) return Make(false, Bias, 0);
        return Near(k * (2 * PiOverFour), FewUnits(source));
    }
    case 3: return Near(PiOverFour * (1 + int(source.Below(4))), FewUnits(source));
    case 4: return Anywhere(source, Bias - 2, Bias + 1);  // the reduction's first steps
    default: return Anywhere(source, 1, Bias + 80);
    }
}

TArgument Logarithm(OperandSource& source) {
    switch (source.Below(5)) {
    case 0: {  // 1 + d, 1 - d with d from 2^-1 down to 2^-64
        const __float128 d = ldexpq(1 + ldexpq(source.Bits(), -64), -1 - int(source.Below(64)));
        return Near(source.OneIn(2) ? 1 + d : 1 - d, 0);
    }
    case 1: return {static_cast<std::uint16_t>(0), source.Bits() >> source.Below(64)};  // denormals
    case 2: return Make(false, 1 + int(source.Below(0x7FFE)), source.Bits());
    case 3: return Near(ldexpq(1, int(source.Below(32765)) - 16382), FewUnits(source));  // powers of two
    default: return Make(false, Bias - 2 + int(source.Below(4)), source.Bits());  // the table's range
    }
}

// Exponentials: y with 2^y at the overflow edge, the denormal range and its
// end, near 1, small and tiny.
TArgument Exponential(OperandSource& source, __float128 scale) {
    switch (source.Below(6)) {
    case 0: return Near((16384 - ldexpq(source.Bits(), -70)) * scale, FewUnits(source));
    case 1: return Near(-(16382 + ldexpq(source.Bits(), -64) * 66) * scale, FewUnits(source));
    case 2: return Near(ldexpq(static_cast<std::int64_t>(source.Bits()), -63 - int(source.Below(70))), 0);
    case 3: return Anywhere(source, 1, Bias + 14);
    case 4: {  // k/64 and halfway in between, the table's points
        const auto k = static_cast<std::int64_t>(source.Below(2 * 64 * 64)) - 64 * 64;
        return Near(ldexpq(k, -7) * scale, FewUnits(source));
    }
    default: return Near((static_cast<std::int64_t>(source.Below(2 * 16445)) - 16445 + ldexpq(source.Bits(), -64)) * scale,
                         0);
    }
}

}  // namespace

TArgument DrawArgument(OperandSource& source, TArgumentKind kind) {
    switch (kind) {
    case TArgumentKind::Trigonometric: return Trigonometric(source);
    case TArgumentKind::Logarithm: return Logarithm(source);
    case TArgumentKind::NaturalExponential: return Exponential(source, Ln2);
    default: return Exponential(source, 1);
    }
}

}  // namespace pelnix::check
