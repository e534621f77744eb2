// The engine's own transcendental functions: hard arguments with the bits of
// their correctly rounded results, and the special values. The expected bits
// come from scripts/transcendental-reference.py, which computes with exact
// integer arithmetic at 600 bits and more (pi by Machin's formula to 17,000
// bits for the reduction of the largest arguments), independently of the
// engine's code. Every build must give exactly these bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "ExtendedTesting.h"
#include "Transcendental.h"

namespace pelnix {

namespace {

// One function call with argument and result given as raw bits of the 80-bit format, so that no
// decimal conversion can round them. The top bit of a sign-exponent is the sign and the other 15
// bits are the exponent with a bias of 0x3FFF. The significand stores its leading 1 explicitly in
// bit 63. Thus 0x3FFF with 0x8000000000000000 is 1, 0xBFFF with the same significand is -1, and
// 0x4002 with 0xA000000000000000 is 1.25 * 2^3 = 10.
struct THardCase {
    // Appears in the failure message; the function to call comes from the pointer.
    const char* name;
    Extended (*function)(Extended);
    // An exponent of 0 marks zero and the denormals: 0x0000 with significand 1 is 2^-16445, the
    // smallest positive value.
    std::uint16_t argumentSignExponent;
    std::uint64_t argumentSignificand;
    // An exponent of 0x7FFF with 0x8000000000000000 is an infinity, the expected result where a
    // row lies past the overflow threshold, and also for ctg of the smallest denormal.
    std::uint16_t resultSignExponent;
    // Compared down to the last bit. As an example, log2 of the smallest denormal expects 0xC00D
    // with 0x807A000000000000: negative, exponent 14, and 0x807A / 0x8000 * 2^14 = 16445, so
    // exactly -16445.
    std::uint64_t resultSignificand;
};

// Near pi/4, pi/2 and pi, 1E19, the largest finite value and other huge
// ones, a denormal; ln and log2 near 1 (1 - 12 2^-64 lies just beside a
// halfway point), at the ends of the range and of the table; exp and exp2 at
// the overflow threshold, in the denormal range and at its end, and next to 1.
const THardCase HardCases[] = {
    // sin
    {"sin", Sine, 0x403E, 0x8AC7230489E80000, 0xBFFE, 0xED5402FB8152E223},
    {"sin", Sine, 0x3FFF, 0xC90FDAA22168C235, 0x3FFF, 0x8000000000000000},
    {"sin", Sine, 0x4000, 0xC90FDAA22168C235, 0xBFBE, 0xECE675D1FC8F8CBB},
    {"sin", Sine, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFE, 0xFDFD9D4B6D0E5F7C},
    {"sin", Sine, 0x5A3C, 0xD1B3F9C0A0B0E0D7, 0xBFFE, 0xCBEA267EE7992BAF},
    {"sin", Sine, 0x3FFE, 0xC90FDAA22168C235, 0x3FFE, 0xB504F333F9DE6485},
    {"sin", Sine, 0x3FFF, 0x8000000000000000, 0x3FFE, 0xD76AA47848677021},
    {"sin", Sine, 0xBFFF, 0x8000000000000000, 0xBFFE, 0xD76AA47848677021},
    {"sin", Sine, 0x3F80, 0x8000000000000000, 0x3F80, 0x8000000000000000},
    {"sin", Sine, 0x0000, 0x0000000000000001, 0x0000, 0x0000000000000001},
    {"sin", Sine, 0x4012, 0xC90FDAA22168C235, 0x3FD0, 0xECE675D1FC8F8CBB},
    {"sin", Sine, 0xC03F, 0xC90FDAA22168C235, 0xBFFD, 0xE48990DC08C1EC4C},
    // cos
    {"cos", Cosine, 0x403E, 0x8AC7230489E80000, 0xBFFD, 0xBFF39204A4B1AE2E},
    {"cos", Cosine, 0x3FFF, 0xC90FDAA22168C235, 0xBFBD, 0xECE675D1FC8F8CBB},
    {"cos", Cosine, 0x4000, 0xC90FDAA22168C235, 0xBFFF, 0x8000000000000000},
    {"cos", Cosine, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0xBFFC, 0x800BBD0061D4F543},
    {"cos", Cosine, 0x5A3C, 0xD1B3F9C0A0B0E0D7, 0xBFFE, 0x9AC5FFB43203967A},
    {"cos", Cosine, 0x3FFE, 0xC90FDAA22168C235, 0x3FFE, 0xB504F333F9DE6484},
    {"cos", Cosine, 0x3FFF, 0x8000000000000000, 0x3FFE, 0x8A51407DA8345C92},
    {"cos", Cosine, 0xBFFF, 0x8000000000000000, 0x3FFE, 0x8A51407DA8345C92},
    {"cos", Cosine, 0x3F80, 0x8000000000000000, 0x3FFF, 0x8000000000000000},
    {"cos", Cosine, 0x0000, 0x0000000000000001, 0x3FFF, 0x8000000000000000},
    {"cos", Cosine, 0x4012, 0xC90FDAA22168C235, 0x3FFF, 0x8000000000000000},
    {"cos", Cosine, 0xC03F, 0xC90FDAA22168C235, 0x3FFE, 0xE5150D033C1BF867},
    // tg
    {"tg", Tangent, 0x403E, 0x8AC7230489E80000, 0x4000, 0x9E4240C88410A8A2},
    {"tg", Tangent, 0x3FFF, 0xC90FDAA22168C235, 0xC040, 0x8A51E04DAABDA35F},
    {"tg", Tangent, 0x4000, 0xC90FDAA22168C235, 0x3FBE, 0xECE675D1FC8F8CBB},
    {"tg", Tangent, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0xC001, 0xFDE654994CE86FDB},
    {"tg", Tangent, 0x5A3C, 0xD1B3F9C0A0B0E0D7, 0x3FFF, 0xA8A3FA5FFB81A9B9},
    {"tg", Tangent, 0x3FFE, 0xC90FDAA22168C235, 0x3FFF, 0x8000000000000000},
    {"tg", Tangent, 0x3FFF, 0x8000000000000000, 0x3FFF, 0xC75922E5F71D2DC5},
    {"tg", Tangent, 0xBFFF, 0x8000000000000000, 0xBFFF, 0xC75922E5F71D2DC5},
    {"tg", Tangent, 0x3F80, 0x8000000000000000, 0x3F80, 0x8000000000000000},
    {"tg", Tangent, 0x0000, 0x0000000000000001, 0x0000, 0x0000000000000001},
    {"tg", Tangent, 0x4012, 0xC90FDAA22168C235, 0x3FD0, 0xECE675D1FC8F8CBB},
    {"tg", Tangent, 0xC03F, 0xC90FDAA22168C235, 0xBFFD, 0xFF64200B48BC852B},
    // ctg
    {"ctg", Cotangent, 0x403E, 0x8AC7230489E80000, 0x3FFD, 0xCF0DA22B1B5912E5},
    {"ctg", Cotangent, 0x3FFF, 0xC90FDAA22168C235, 0xBFBD, 0xECE675D1FC8F8CBB},
    {"ctg", Cotangent, 0x4000, 0xC90FDAA22168C235, 0x403F, 0x8A51E04DAABDA35F},
    {"ctg", Cotangent, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0xBFFC, 0x810F0EFF4AD1DB69},
    {"ctg", Cotangent, 0x5A3C, 0xD1B3F9C0A0B0E0D7, 0x3FFE, 0xC24E891412C34C50},
    {"ctg", Cotangent, 0x3FFE, 0xC90FDAA22168C235, 0x3FFF, 0x8000000000000000},
    {"ctg", Cotangent, 0x3FFF, 0x8000000000000000, 0x3FFE, 0xA4602E8270E7EC1A},
    {"ctg", Cotangent, 0xBFFF, 0x8000000000000000, 0xBFFE, 0xA4602E8270E7EC1A},
    {"ctg", Cotangent, 0x3F80, 0x8000000000000000, 0x407E, 0x8000000000000000},
    {"ctg", Cotangent, 0x0000, 0x0000000000000001, 0x7FFF, 0x8000000000000000},
    {"ctg", Cotangent, 0x4012, 0xC90FDAA22168C235, 0x402D, 0x8A51E04DAABDA35F},
    {"ctg", Cotangent, 0xC03F, 0xC90FDAA22168C235, 0xC000, 0x804E1F8BCD6FE684},
    // ln
    {"ln", NaturalLog, 0x3FFE, 0xFFFFFFFFFFFFFFF4, 0xBFC2, 0xC000000000000005},
    {"ln", NaturalLog, 0x3FFF, 0x8000000000000001, 0x3FBF, 0xFFFFFFFFFFFFFFFF},
    {"ln", NaturalLog, 0x0000, 0x0000000000000001, 0xC00C, 0xB21B38B6AA03736C},
    {"ln", NaturalLog, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x400C, 0xB17217F7D1CF79AC},
    {"ln", NaturalLog, 0x3FFE, 0xC000000000000000, 0xBFFD, 0x934B1089A6DC93C2},
    {"ln", NaturalLog, 0x3FFF, 0xBFFFFFFFFFFFFFFF, 0x3FFD, 0xCF991F65FCC25F93},
    {"ln", NaturalLog, 0x4002, 0xA000000000000000, 0x4000, 0x935D8DDDAAA8AC17},
    {"ln", NaturalLog, 0x3FFE, 0xB504F333F9DE6484, 0xBFFD, 0xB17217F7D1CF79AD},
    // log2
    {"log2", BinaryLog, 0x3FFE, 0xFFFFFFFFFFFFFFF4, 0xBFC3, 0x8A7FAC5F0511F490},
    {"log2", BinaryLog, 0x3FFF, 0x8000000000000001, 0x3FC0, 0xB8AA3B295C17F0BB},
    {"log2", BinaryLog, 0x0000, 0x0000000000000001, 0xC00D, 0x807A000000000000},
    {"log2", BinaryLog, 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x400D, 0x8000000000000000},
    {"log2", BinaryLog, 0x3FFE, 0xC000000000000000, 0xBFFD, 0xD47FCB8C0852F0C1},
    {"log2", BinaryLog, 0x3FFF, 0xBFFFFFFFFFFFFFFF, 0x3FFE, 0x95C01A39FBD6879E},
    {"log2", BinaryLog, 0x4002, 0xA000000000000000, 0x4000, 0xD49A784BCD1B8AFE},
    {"log2", BinaryLog, 0x3FFE, 0xB504F333F9DE6484, 0xBFFE, 0x8000000000000001},
    // exp
    {"exp", NaturalExp, 0x3FFF, 0x8000000000000000, 0x4000, 0xADF85458A2BB4A9B},
    {"exp", NaturalExp, 0xBFFF, 0x8000000000000000, 0x3FFD, 0xBC5AB1B16779BE35},
    {"exp", NaturalExp, 0x400C, 0xB17217F7D1CF79AB, 0x7FFE, 0xFFFFFFFFFFFFCD87},
    {"exp", NaturalExp, 0x400C, 0xB17217F7D1CF79AC, 0x7FFF, 0x8000000000000000},
    {"exp", NaturalExp, 0xBFBF, 0x8000000000000000, 0x3FFE, 0xFFFFFFFFFFFFFFFF},
    {"exp", NaturalExp, 0xC00C, 0xB220000000000000, 0x0000, 0x0000000000000000},
    {"exp", NaturalExp, 0xC00C, 0xB16C000000000000, 0x0001, 0x92CF78AB801959C5},
    {"exp", NaturalExp, 0x3F00, 0x8000000000000000, 0x3FFF, 0x8000000000000000},
    // exp2
    {"exp2", BinaryExp, 0xBFFF, 0x8000000000000000, 0x3FFE, 0x8000000000000000},
    {"exp2", BinaryExp, 0x3FFE, 0x8000000000000000, 0x3FFF, 0xB504F333F9DE6484},
    {"exp2", BinaryExp, 0xC00D, 0x807A000000000000, 0x0000, 0x0000000000000001},
    {"exp2", BinaryExp, 0xC00D, 0x807B000000000000, 0x0000, 0x0000000000000001},
    {"exp2", BinaryExp, 0x400C, 0xFFFFFFFFFFFFFFFF, 0x7FFE, 0xFFFFFFFFFFFFD3A3},
    {"exp2", BinaryExp, 0x400D, 0x8000000000000000, 0x7FFF, 0x8000000000000000},
    {"exp2", BinaryExp, 0x3FBF, 0x8000000000000000, 0x3FFF, 0x8000000000000000},
    {"exp2", BinaryExp, 0xC00D, 0x8001000000000000, 0x0000, 0x16A09E667F3BCC91},
    {"exp2", BinaryExp, 0x3FFD, 0xAAAAAAAAAAAAAAAB, 0x3FFF, 0xA14517CC6B945711},
};

// Neighbouring rows show how little room there is. The exp arguments ending in AB and AC differ by
// one unit in the last place, yet the first gives a finite value and the second infinity. The sine
// of the value nearest pi needs a reduction with far more than 64 bits of pi: the argument lies
// just above pi, so the result is about -5E-20 and not 0. For exp2 of -16445.5 the exact value is
// about 0.71 of the smallest denormal, which rounds up to that denormal and not down to 0.
TEST(TranscendentalTest, HardArgumentsGiveTheCorrectlyRoundedBits) {
    for (const THardCase& c : HardCases) {
        const Extended x = ExtendedFromBits(c.argumentSignExponent, c.argumentSignificand);
        // Both sides go through BitsText, since == would accept a zero of the wrong sign, and a
        // failure then shows the bits that differ.
        EXPECT_EQ(BitsText(c.function(x)), BitsText(ExtendedFromBits(c.resultSignExponent, c.resultSignificand)))
            << c.name << "(" << BitsText(x) << ")";
    }
}

using Function = Extended (*)(Extended);
// The functions that share the NaN rule below. A new function gets that check once it is listed
// here.
const Function AllFunctions[] = {Sine, Cosine, Tangent, Cotangent, NaturalLog, BinaryLog, NaturalExp, BinaryExp};

// A NaN comes back quiet with its sign and payload, as from the x87.
TEST(TranscendentalTest, NaNArgumentsComeBackQuiet) {
    // Bit 62 of the significand tells quiet from signalling. In 0xA... it is clear while bit 61 is
    // set, which makes this a signalling NaN; with all bits below bit 63 clear it would be an
    // infinity instead.
    const Extended signalling = ExtendedFromBits(0x7FFF, 0xA000000000000123);
    // The same NaN with bit 62 set, 0xA becoming 0xE. The low digits 123 are the part of the
    // payload that shows whether it was carried over or replaced by a standard NaN.
    const Extended quieted = ExtendedFromBits(0x7FFF, 0xE000000000000123);
    for (const Function f : AllFunctions) {
        EXPECT_EQ(BitsText(f(signalling)), BitsText(quieted));
        // Already quiet, so it has to come back unchanged. As the x87's indefinite value has its
        // sign bit set, this also covers a negative NaN.
        EXPECT_EQ(BitsText(f(RealIndefinite)), BitsText(RealIndefinite));
    }
}

// Arguments at which the result is fixed by rule. Sine, cosine, tangent and cotangent have no
// value at an infinity and give RealIndefinite, as do the logarithms of negative arguments. Sine
// and tangent keep the sign of a zero, and cotangent turns it into the sign of its infinity, while
// ln gives negative infinity for both zeros. The exp rows cover both infinities and a negative
// zero.
TEST(TranscendentalTest, SpecialArguments) {
    struct TCase {
        const char* name;
        Function function;
        Extended argument;
        // For powers of two the result is expected exactly: 2^-16000 has the logarithm -16000,
        // stored as 0xFA00 / 0x8000 * 2^13 with the sign set, and exp2 of 8192 is the value whose
        // exponent field is 0x3FFF + 8192.
        Extended expected;
    };
    const Extended plusZero = ExtendedFromBits(0, 0);
    // Just the sign bit set. It is equal to plusZero under ==, so the two can be told apart by
    // their bits alone.
    const Extended minusZero = ExtendedFromBits(0x8000, 0);
    // Unlike in a double, the leading 1 is stored, so a significand of 0 with this exponent would
    // not be 1.
    const Extended one = ExtendedFromBits(0x3FFF, ExtendedIntegerBit);
    const TCase cases[] = {
        {"sin", Sine, PositiveInfinity, RealIndefinite},
        {"cos", Cosine, NegativeInfinity, RealIndefinite},
        {"tg", Tangent, PositiveInfinity, RealIndefinite},
        {"ctg", Cotangent, NegativeInfinity, RealIndefinite},
        {"sin", Sine, plusZero, plusZero},
        {"sin", Sine, minusZero, minusZero},
        {"tg", Tangent, plusZero, plusZero},
        {"tg", Tangent, minusZero, minusZero},
        {"cos", Cosine, plusZero, one},
        {"cos", Cosine, minusZero, one},
        {"ctg", Cotangent, plusZero, PositiveInfinity},
        {"ctg", Cotangent, minusZero, NegativeInfinity},
        {"ln", NaturalLog, plusZero, NegativeInfinity},
        {"ln", NaturalLog, minusZero, NegativeInfinity},
        {"ln", NaturalLog, -one, RealIndefinite},
        {"ln", NaturalLog, PositiveInfinity, PositiveInfinity},
        {"ln", NaturalLog, one, plusZero},
        {"log2", BinaryLog, NegativeInfinity, RealIndefinite},
        {"log2", BinaryLog, ExtendedFromBits(0x3FFF - 16000, ExtendedIntegerBit), ExtendedFromBits(0xC00C, 0xFA00000000000000)},
        {"exp", NaturalExp, NegativeInfinity, plusZero},
        {"exp", NaturalExp, PositiveInfinity, PositiveInfinity},
        {"exp", NaturalExp, minusZero, one},
        {"exp2", BinaryExp, ExtendedFromBits(0xC00D, 0x9000000000000000), plusZero},  // 2^-18432
        {"exp2", BinaryExp, ExtendedFromBits(0x400E, 0x8000000000000000), PositiveInfinity},  // 2^32768
        {"exp2", BinaryExp, ExtendedFromBits(0x400C, 0x8000000000000000), ExtendedFromBits(0x3FFF + 8192, ExtendedIntegerBit)},
    };
    for (const TCase& c : cases) {
        // The bits are compared because RealIndefinite is a NaN and would not equal itself, and
        // because sin(-0) giving +0, or ln(1) giving -0, would pass with ==.
        EXPECT_EQ(BitsText(c.function(c.argument)), BitsText(c.expected)) << c.name << "(" << BitsText(c.argument) << ")";
    }
}

}  // namespace

}  // namespace pelnix
