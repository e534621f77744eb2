// Hand-picked cases of the software extended type with the bit patterns and
// flags the x87 gives: specials, ties, the denormal boundaries, the overflow
// edge and the int64 limits. The broad comparison with the x87 is the
// differential check; these rows hold on every processor.
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "SoftExtended.h"

namespace pelnix {
namespace {

// An extended value written as its sign-and-exponent word and significand.
struct Bits {
    // The top bit is the sign and the low 15 bits are the exponent field, biased by 16383. 0x3FFF
    // therefore means 2^0, and the same power with the sign set is 0xBFFF.
    std::uint16_t signExponent;
    // Unlike a double, the leading integer bit is stored, as bit 63. A normal value is significand
    // * 2^(field - 16383 - 63), so Three is 1.5 * 2^1 with significand 0xC000000000000000.
    std::uint64_t significand;
    // The tables hold plain bit patterns and build the number only when a row runs. That lets a
    // row name encodings that arithmetic does not produce, such as an unnormal or a
    // pseudo-denormal.
    SoftExtended Value() const { return SoftExtended::FromBits(signExponent, significand); }
};

constexpr Bits Zero{0x0000, 0};
constexpr Bits NegativeZero{0x8000, 0};
constexpr Bits One{0x3FFF, 0x8000000000000000};
constexpr Bits NegativeOne{0xBFFF, 0x8000000000000000};
constexpr Bits Half{0x3FFE, 0x8000000000000000};
constexpr Bits Two{0x4000, 0x8000000000000000};
constexpr Bits Three{0x4000, 0xC000000000000000};
constexpr Bits Infinity{0x7FFF, 0x8000000000000000};
constexpr Bits NegativeInfinity{0xFFFF, 0x8000000000000000};
// The quiet NaN the x87 gives for a masked invalid operation: sign set, and only the integer and
// quiet bits in the significand.
constexpr Bits Indefinite{0xFFFF, 0xC000000000000000};
constexpr Bits QuietNaN{0x7FFF, 0xC000000000000001};
// Bit 62 is the quiet bit and is clear here, while the nonzero low bits keep the pattern apart
// from Infinity. Quieting sets bit 62 and keeps the payload, so ...05 comes back as
// 0xC000000000000005.
constexpr Bits SignallingNaN{0x7FFF, 0x8000000000000005};
// Field 0x7FFF is kept for infinities and NaNs, so 0x7FFE is the last finite one. One unit in the
// last place here is 2^(16383 - 63) = 2^16320, which places the overflow ties in the tables below.
constexpr Bits MaxNormal{0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr Bits MinNormal{0x0001, 0x8000000000000000};
// Field 0 has the same scale as field 1, so this is exactly one MinDenormal below MinNormal. The
// step between denormals is 2^(-16382 - 63) = 2^-16445.
constexpr Bits MaxDenormal{0x0000, 0x7FFFFFFFFFFFFFFF};
constexpr Bits MinDenormal{0x0000, 0x0000000000000001};
constexpr Bits TwoTo63{0x403E, 0x8000000000000000};
constexpr Bits MinusTwoTo63{0xC03E, 0x8000000000000000};

// Short names for the flag bits, combined with | in the tables. The tests compare the whole set
// for equality, so a flag raised in excess fails a row just as a missing one does.
constexpr unsigned IE = SoftInvalid, DE = SoftDenormal, ZE = SoftZeroDivide, OE = SoftOverflow,
                   UE = SoftUnderflow, PE = SoftInexact;

std::string Hex(SoftExtended x) {
    char text[32];
    // The text needs 4 + 1 + 16 characters and a terminator, 22 bytes of the 32. The cast makes
    // the argument match %llX where uint64_t is unsigned long.
    std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(), static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Compares encodings rather than values. With == a NaN would not match itself, and the two zeros
// would match although their signs differ.
void ExpectBits(SoftExtended actual, Bits expected) { EXPECT_EQ(Hex(actual), Hex(expected.Value())); }

// The value operation gives and the flags it raises.
template <typename Operation>
void ExpectOutcome(Operation&& operation, Bits result, unsigned flags) {
    // Assigned inside the measured lambda and read after it, so the flags belong to the operation
    // alone and not to the comparison of the result.
    SoftExtended r;
    EXPECT_EQ(SoftFlagsRaisedBy([&] { r = operation(); }), flags);
    ExpectBits(r, result);
}

struct BinaryCase {
    Bits a;
    char operation;
    Bits b;
    Bits result;
    unsigned flags;
};

TEST(SoftExtendedTest, ArithmeticRoundsAndFlagsAsTheX87) {
    // Unit sizes explain the tie rows. Above 1 the spacing is 2^-63, so 2^-64 is half a unit;
    // below 1 it is 2^-64, so the half is 2^-65. At MaxNormal half a unit is 2^16319, field
    // 0x7FBE: adding it is a tie that rounds up to infinity, while the next smaller addend, field
    // 0x7FBD, leaves MaxNormal. Underflow goes with an inexact tiny result: MinNormal * Half is
    // exact and raises nothing.
    const BinaryCase cases[] = {
        // Ties go to the even neighbour; past the tie they go up.
        {One, '+', {0x3FBF, 0x8000000000000000}, One, PE},                            // 1 + 2^-64
        {One, '+', {0x3FBF, 0xC000000000000000}, {0x3FFF, 0x8000000000000001}, PE},    // 1 + 1.5 * 2^-64
        {{0x3FFF, 0x8000000000000001}, '+', {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000002}, PE},
        {One, '-', {0x3FBE, 0x8000000000000000}, One, PE},                            // 1 - 2^-65
        {One, '-', {0x3FBE, 0xC000000000000000}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}, PE},
        {One, '/', Three, {0x3FFD, 0xAAAAAAAAAAAAAAAB}, PE},
        {Two, '/', Three, {0x3FFE, 0xAAAAAAAAAAAAAAAB}, PE},
        {{0x3FFF, 0xFFFFFFFFFFFFFFFF}, '*', {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0xFFFFFFFFFFFFFFFE}, PE},
        // Exact results: zero signs, cancellation.
        {One, '-', One, Zero, 0},
        {NegativeZero, '+', NegativeZero, NegativeZero, 0},
        {NegativeZero, '-', Zero, NegativeZero, 0},
        {Zero, '+', NegativeZero, Zero, 0},
        {NegativeZero, '*', One, NegativeZero, 0},
        {{0x3FFF, 0x8000000000000001}, '-', One, {0x3FC0, 0x8000000000000000}, 0},
        // Denormals: exact ones raise only the denormal operand flag.
        {MinNormal, '-', MinDenormal, MaxDenormal, DE},
        {MaxDenormal, '+', MinDenormal, MinNormal, DE},
        {MinNormal, '*', Half, {0x0000, 0x4000000000000000}, 0},
        {MinDenormal, '+', Zero, MinDenormal, DE},
        // Denormalised and rounded: halfway to even, with underflow.
        {MinNormal, '*', {0x3FFE, 0x8000000000000001}, {0x0000, 0x4000000000000000}, UE | PE},
        {MinNormal, '*', {0x3FFE, 0x8000000000000003}, {0x0000, 0x4000000000000002}, UE | PE},
        {MinDenormal, '*', Half, Zero, DE | UE | PE},
        {MinDenormal, '*', {0x3FFE, 0xC000000000000000}, MinDenormal, DE | UE | PE},
        {MinDenormal, '/', {0xC000, 0x8000000000000000}, NegativeZero, DE | UE | PE},
        {MinNormal, '/', {0x403E, 0xFFFFFFFFFFFFFFFF}, MinDenormal, UE | PE},
        // Overflow to infinity, also when a tie rounds up past the largest value.
        {MaxNormal, '+', MaxNormal, Infinity, OE | PE},
        {MaxNormal, '+', {0x7FBE, 0x8000000000000000}, Infinity, OE | PE},
        {MaxNormal, '+', {0x7FBD, 0xFFFFFFFFFFFFFFFF}, MaxNormal, PE},
        {MaxNormal, '*', {0xC000, 0x8000000000000000}, NegativeInfinity, OE | PE},
        {MaxNormal, '/', Half, Infinity, OE | PE},
        // Division by zero, and the invalid operations giving the indefinite.
        {One, '/', Zero, Infinity, ZE},
        {NegativeOne, '/', Zero, NegativeInfinity, ZE},
        {One, '/', NegativeZero, NegativeInfinity, ZE},
        {MinDenormal, '/', Zero, Infinity, ZE},
        {Infinity, '/', Zero, Infinity, 0},
        {Zero, '/', Zero, Indefinite, IE},
        {Infinity, '/', Infinity, Indefinite, IE},
        {Infinity, '-', Infinity, Indefinite, IE},
        {Zero, '*', NegativeInfinity, Indefinite, IE},
        {Infinity, '+', Infinity, Infinity, 0},
        {One, '/', NegativeInfinity, NegativeZero, 0},
        // NaNs: signalling ones are quieted with invalid; a quiet one wins
        // over a signalling one; else the larger significand, then the
        // positive one.
        {SignallingNaN, '+', One, {0x7FFF, 0xC000000000000005}, IE},
        {One, '*', QuietNaN, QuietNaN, 0},
        {SignallingNaN, '-', QuietNaN, QuietNaN, IE},
        {{0x7FFF, 0xC000000000000002}, '/', {0xFFFF, 0xC000000000000003}, {0xFFFF, 0xC000000000000003}, 0},
        {{0xFFFF, 0xC000000000000000}, '+', {0x7FFF, 0xC000000000000000}, {0x7FFF, 0xC000000000000000}, 0},
        {Indefinite, '*', Zero, Indefinite, 0},
        {{0x7FFF, 0x8000000000000009}, '*', SignallingNaN, {0x7FFF, 0xC000000000000009}, IE},
        // An unnormal (no integer bit) is refused as the x87 refuses it; a
        // pseudo-denormal is taken at the scale of field 1 and written so.
        {{0x3FFF, 0x4000000000000000}, '+', One, Indefinite, IE},
        {{0x0000, 0x8000000000000000}, '+', Zero, MinNormal, DE},
        {MinNormal, '-', {0x0000, 0x8000000000000001}, {0x8000, 0x0000000000000001}, DE},
    };
    for (const BinaryCase& c : cases) {
        // All rows fail at the same source lines, so the trace has to name the operands and the
        // operator.
        SCOPED_TRACE(Hex(c.a.Value()) + " " + c.operation + " " + Hex(c.b.Value()));
        ExpectOutcome(
            [&] {
                // Every character other than '+', '-' and '*' runs as a division, so a mistyped
                // operator in a row would not be reported as such.
                switch (c.operation) {
                case '+': return c.a.Value() + c.b.Value();
                case '-': return c.a.Value() - c.b.Value();
                case '*': return c.a.Value() * c.b.Value();
                default: return c.a.Value() / c.b.Value();
                }
            },
            c.result, c.flags);
    }
}

TEST(SoftExtendedTest, FlagsGatherAcrossOperations) {
    // The flag word outlives a single operation, so it is cleared first; otherwise flags left by
    // earlier work would show up in the check of the gathered word.
    SetSoftFlags(0);
    const SoftExtended infinity = One.Value() / Zero.Value();
    // The zero-divide flag from the line above is still set, yet only IE is expected: the helper
    // reports what its callable raised, not what was there before. The check after it shows that
    // it also leaves the older flag in place and adds the new one.
    EXPECT_EQ(SoftFlagsRaisedBy([&] { (void)(infinity - infinity); }), IE);
    EXPECT_EQ(SoftFlags(), ZE | IE);  // sticky, as the x87's status word
    SetSoftFlags(0);
    EXPECT_EQ(SoftFlags(), 0u);
}

TEST(SoftExtendedTest, CompoundAssignmentAndNegation) {
    // Each step is exact: 1.5 + 1 = 2.5, times 2 is 5, minus 1 is 4, halved is 2. A wrong operator
    // or a lost assignment therefore changes the final value.
    SoftExtended x = 1.5;
    x += 1.0;
    x *= 2.0;
    x -= 1.0;
    x /= 2.0;
    EXPECT_EQ(ToDouble(x), 2.0);
    // Negation flips the sign bit only, NaNs included, and raises nothing.
    EXPECT_EQ(SoftFlagsRaisedBy([] { ExpectBits(-SignallingNaN.Value(), {0xFFFF, 0x8000000000000005}); }), 0u);
    // Negation cannot be written as 0 - x, since 0 - 0 rounds to positive zero.
    ExpectBits(-Zero.Value(), NegativeZero);
    ExpectBits(Fabs(NegativeInfinity.Value()), Infinity);
    // The sign source is a negative zero, which a test such as y < 0 would take for positive. The
    // sign has to be read from the bit.
    ExpectBits(CopySign(Three.Value(), NegativeZero.Value()), {0xC000, 0xC000000000000000});
}

// One row drives six operators. When an operand is a NaN, equal, less and lessOrEqual are all
// false, so none of them can be derived by negating another. A quiet NaN raises invalid only in
// the ordered comparisons, a signalling one in == as well.
struct CompareCase {
    Bits a;
    Bits b;
    bool equal;
    bool less;
    bool lessOrEqual;
    unsigned quietFlags;    // of ==
    unsigned orderedFlags;  // of < and <=
};

TEST(SoftExtendedTest, ComparisonsAreIeeeWithTheX87Flags) {
    // Magnitude order reverses below zero: the negative denormal with significand 2 is less than
    // the one with significand 1. The pseudo-denormal equals MinNormal although the bits differ,
    // so a plain comparison of encodings would not do.
    const CompareCase cases[] = {
        {Zero, NegativeZero, true, false, true, 0, 0},
        {NegativeOne, One, false, true, true, 0, 0},
        {One, {0x3FFF, 0x8000000000000001}, false, true, true, 0, 0},
        {NegativeInfinity, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, false, true, true, 0, 0},
        {Infinity, Infinity, true, false, true, 0, 0},
        {MinDenormal, Zero, false, false, false, DE, DE},
        {MaxDenormal, MinNormal, false, true, true, DE, DE},
        {{0x0000, 0x8000000000000000}, MinNormal, true, false, true, DE, DE},  // pseudo-denormal
        {{0x8000, 0x0000000000000002}, {0x8000, 0x0000000000000001}, false, true, true, DE, DE},
        {QuietNaN, QuietNaN, false, false, false, 0, IE},
        {One, Indefinite, false, false, false, 0, IE},
        {SignallingNaN, One, false, false, false, IE, IE},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(Hex(c.a.Value()) + " vs " + Hex(c.b.Value()));
        // Both operands are built before the measured calls, so the flags counted come from the
        // comparison itself.
        const SoftExtended a = c.a.Value();
        const SoftExtended b = c.b.Value();
        bool result = false;
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = a == b; }), c.quietFlags);
        EXPECT_EQ(result, c.equal);
        // != must be the exact opposite of ==, also for NaNs, where it is true, and must raise the
        // same flags.
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = a != b; }), c.quietFlags);
        EXPECT_EQ(result, !c.equal);
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = a < b; }), c.orderedFlags);
        EXPECT_EQ(result, c.less);
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = a <= b; }), c.orderedFlags);
        EXPECT_EQ(result, c.lessOrEqual);
        // The mirrored forms use the same columns: b > a has to agree with a < b, and b >= a with
        // a <= b, in both result and flags.
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = b > a; }), c.orderedFlags);
        EXPECT_EQ(result, c.less);
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = b >= a; }), c.orderedFlags);
        EXPECT_EQ(result, c.lessOrEqual);
    }
}

TEST(SoftExtendedTest, FromInt64IsExact) {
    // INT64_MAX is 63 one bits, moved up one place to fill the integer bit, which gives ...FE at
    // field 0x403D. INT64_MIN has the magnitude 2^63, which int64 cannot hold as a positive
    // number, so a plain negation would overflow.
    const struct {
        std::int64_t value;
        Bits bits;
    } cases[] = {
        {0, Zero},
        {1, One},
        {-1, NegativeOne},
        {3, Three},
        {INT64_MAX, {0x403D, 0xFFFFFFFFFFFFFFFE}},
        {INT64_MIN, MinusTwoTo63},
        {INT64_MIN + 1, {0xC03D, 0xFFFFFFFFFFFFFFFE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SoftFlagsRaisedBy([&] { ExpectBits(SoftExtended::FromInt64(c.value), c.bits); }), 0u);
    }
}

TEST(SoftExtendedTest, TruncToInt64CutsTowardZeroAndRefusesWhatDoesNotFit) {
    // A refused value gives INT64_MIN with IE, and -2^63 gives the same integer with no flag, so
    // only the flags tell them apart. The range is lopsided: -2^63 fits and 2^63 does not. 2^63 -
    // 1/2 still fits because the cut comes before the limit matters. A denormal raises PE alone
    // here, whereas Trunc adds DE.
    const struct {
        Bits x;
        std::int64_t result;
        unsigned flags;
    } cases[] = {
        {{0x4000, 0xA000000000000000}, 2, PE},    // 2.5
        {{0xC000, 0xA000000000000000}, -2, PE},   // -2.5
        {{0x3FFE, 0xFFFFFFFFFFFFFFFF}, 0, PE},    // just below 1
        {NegativeZero, 0, 0},
        {MaxDenormal, 0, PE},
        {{0x403D, 0xFFFFFFFFFFFFFFFE}, INT64_MAX, 0},
        {{0x403D, 0xFFFFFFFFFFFFFFFF}, INT64_MAX, PE},  // 2^63 - 1/2
        {MinusTwoTo63, INT64_MIN, 0},
        {TwoTo63, INT64_MIN, IE},
        {{0xC03E, 0x8000000000000001}, INT64_MIN, IE},  // -2^63 - 1
        {MaxNormal, INT64_MIN, IE},
        {NegativeInfinity, INT64_MIN, IE},
        {QuietNaN, INT64_MIN, IE},
        {Indefinite, INT64_MIN, IE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.x.Value()));
        std::int64_t result = 0;
        EXPECT_EQ(SoftFlagsRaisedBy([&] { result = TruncToInt64(c.x.Value()); }), c.flags);
        EXPECT_EQ(result, c.result);
    }
}

struct UnaryCase {
    Bits x;
    Bits result;
    unsigned flags;
};

// Taking the table by reference to array lets N be deduced, so the loop covers every row without a
// separate count.
template <std::size_t N>
void ExpectUnary(SoftExtended (*function)(SoftExtended), const UnaryCase (&cases)[N]) {
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(Hex(c.x.Value()));
        ExpectOutcome([&] { return function(c.x.Value()); }, c.result, c.flags);
    }
}

TEST(SoftExtendedTest, TruncKeepsTheIntegralPart) {
    // From field 0x403E on, one unit is at least 1, so such values are integral already and pass
    // unchanged. At 0x403D the unit is 1/2 and only the lowest bit is cut: ...FF becomes ...FE. A
    // negative fraction keeps its sign and gives negative zero.
    const UnaryCase cases[] = {
        {{0xC000, 0xA000000000000000}, {0xC000, 0x8000000000000000}, PE},  // -2.5 to -2
        {{0xBFFE, 0x8000000000000000}, NegativeZero, PE},                  // -0.5 to -0
        {MinDenormal, Zero, DE | PE},
        {{0x403E, 0x8000000000000001}, {0x403E, 0x8000000000000001}, 0},  // 2^63 + 1
        {{0x403D, 0xFFFFFFFFFFFFFFFF}, {0x403D, 0xFFFFFFFFFFFFFFFE}, PE},
        {NegativeInfinity, NegativeInfinity, 0},
        {SignallingNaN, {0x7FFF, 0xC000000000000005}, IE},
    };
    ExpectUnary(Trunc, cases);
}

TEST(SoftExtendedTest, RoundToIntegralGoesToNearestWithTiesToEven) {
    // 2^63 - 1/2 lies midway between the odd 2^63 - 1 and the even 2^63, so it goes up; the carry
    // runs out of the significand and raises the field from 0x403D to 0x403E. 2^63 - 3/2 goes
    // down, since 2^63 - 2 is the even neighbour.
    const UnaryCase cases[] = {
        {{0x4000, 0xA000000000000000}, Two, PE},                          // 2.5 to 2
        {{0xC000, 0xE000000000000000}, {0xC001, 0x8000000000000000}, PE},  // -3.5 to -4
        {Half, Zero, PE},
        {{0xBFFE, 0x8000000000000001}, NegativeOne, PE},                  // just past -1/2
        {{0xBFFD, 0xFFFFFFFFFFFFFFFF}, NegativeZero, PE},                 // just below 1/2
        {{0x403D, 0xFFFFFFFFFFFFFFFF}, TwoTo63, PE},                      // 2^63 - 1/2: carries
        {{0x403D, 0xFFFFFFFFFFFFFFFD}, {0x403D, 0xFFFFFFFFFFFFFFFC}, PE},  // 2^63 - 3/2 to 2^63 - 2
        {MaxDenormal, Zero, DE | PE},
        {MaxNormal, MaxNormal, 0},
        {Indefinite, Indefinite, 0},
    };
    ExpectUnary(RoundToIntegral, cases);
}

TEST(SoftExtendedTest, FromUInt64IsExact) {
    // All 64 bits are significant and fit without rounding. Passed through the signed conversion,
    // the same bits would be -1.
    EXPECT_EQ(SoftFlagsRaisedBy([] { ExpectBits(SoftExtended::FromUInt64(~0ull), {0x403E, 0xFFFFFFFFFFFFFFFF}); }), 0u);
    ExpectBits(SoftExtended::FromUInt64(1ull << 63), TwoTo63);
    // Zero has no leading one bit to normalise on, so it needs the all-zero encoding.
    ExpectBits(SoftExtended::FromUInt64(0), Zero);
}

TEST(SoftExtendedTest, ScaleBRoundsOnceAtTheRangeEnds) {
    // Scaled results are counted in units of 2^-16445. 5 * 2^-16446 is 2.5 units and goes to 2; 3
    // * 2^-16446 is 1.5 units and also goes to 2. MaxDenormal halved ends in an odd half and
    // rounds up to 0x4000000000000000. With INT_MAX or INT_MIN the sum of field and n would not
    // stay within int, so the scale must be bounded before it is added.
    const struct {
        Bits x;
        int n;
        Bits result;
        unsigned flags;
    } cases[] = {
        {One, 16383, {0x7FFE, 0x8000000000000000}, 0},
        {One, 16384, Infinity, OE | PE},
        {NegativeOne, INT_MAX, NegativeInfinity, OE | PE},
        {One, -16382, MinNormal, 0},
        {One, -16445, MinDenormal, 0},
        {One, -16446, Zero, UE | PE},               // half the smallest denormal: to even
        {Three, -16446, {0x0000, 2}, UE | PE},      // one and a half: to even
        {{0x4001, 0xA000000000000000}, -16446, {0x0000, 2}, UE | PE},  // two and a half
        {NegativeOne, INT_MIN, NegativeZero, UE | PE},
        {MinDenormal, 16445, One, DE},
        {MaxDenormal, -1, {0x0000, 0x4000000000000000}, DE | UE | PE},
        {Zero, 100000, Zero, 0},
        {Infinity, -100000, Infinity, 0},
        {SignallingNaN, 1, {0x7FFF, 0xC000000000000005}, IE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.x.Value()) + " scaled by " + std::to_string(c.n));
        ExpectOutcome([&] { return ScaleB(c.x.Value(), c.n); }, c.result, c.flags);
    }
}

TEST(SoftExtendedTest, ToDoubleRoundsToNearestEvenInTheDoubleRange) {
    // A double keeps 53 of the 64 bits, so 11 are dropped and 0x400 in them is the halfway point.
    // 0xC00 is one and a half units and goes to the even 2. Just below 2^-1022, ...FC00 has 54 one
    // bits and rounds up to the normal range already at 53 bits, while ...F800 has 53, is exact
    // there and counts as tiny. NaN payloads move down by 11 bits, so the 5 of SignallingNaN is
    // lost.
    const struct {
        Bits x;
        std::uint64_t result;
        unsigned flags;
    } cases[] = {
        {One, 0x3FF0000000000000, 0},
        {{0x3FFF, 0x8000000000000400}, 0x3FF0000000000000, PE},  // 1 + 2^-53: tie to even
        {{0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002, PE},  // tie, odd: up
        {{0x3FFF, 0x8000000000000401}, 0x3FF0000000000001, PE},
        {{0x43FE, 0xFFFFFFFFFFFFF800}, 0x7FEFFFFFFFFFFFFF, 0},    // the largest double
        {{0x43FE, 0xFFFFFFFFFFFFFBFF}, 0x7FEFFFFFFFFFFFFF, PE},
        {{0xC3FE, 0xFFFFFFFFFFFFFC00}, 0xFFF0000000000000, OE | PE},
        {MaxNormal, 0x7FF0000000000000, OE | PE},
        {{0x3BCD, 0x8000000000000000}, 0x0000000000000001, 0},    // the smallest double denormal
        {{0x3BCC, 0x8000000000000000}, 0x0000000000000000, UE | PE},
        {{0xBBCC, 0x8000000000000001}, 0x8000000000000001, UE | PE},
        // Rounds up to the smallest normal double: not tiny after rounding.
        {{0x3C00, 0xFFFFFFFFFFFFFC00}, 0x0010000000000000, PE},
        // A tie that rounds up to it, but is exact at 53 bits: tiny.
        {{0x3C00, 0xFFFFFFFFFFFFF800}, 0x0010000000000000, UE | PE},
        {{0x3C00, 0xFFFFFFFFFFFFF000}, 0x000FFFFFFFFFFFFF, 0},  // the largest double denormal
        {MinDenormal, 0x0000000000000000, UE | PE},
        {NegativeZero, 0x8000000000000000, 0},
        {NegativeInfinity, 0xFFF0000000000000, 0},
        {Indefinite, 0xFFF8000000000000, 0},
        {SignallingNaN, 0x7FF8000000000000, IE},  // payload below the double's fraction
        {{0x7FFF, 0xA000000000000800}, 0x7FFC000000000001, IE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.x.Value()));
        double r = 0;
        EXPECT_EQ(SoftFlagsRaisedBy([&] { r = ToDouble(c.x.Value()); }), c.flags);
        // The bits are compared because == would accept the wrong sign of zero and reject every
        // NaN.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), c.result);
    }
}

TEST(SoftExtendedTest, FromDoubleIsExactAsTheX87Load) {
    // The smallest double denormal is an ordinary normal number in the wider exponent range, at
    // field 0x3BCD for 2^-1074, yet DE is raised because the source was denormal. A NaN payload
    // moves up by 11 bits, so 1 becomes 0x800 below the quiet bit.
    const struct {
        double d;
        Bits result;
        unsigned flags;
    } cases[] = {
        {1.0, One, 0},
        {-0.0, NegativeZero, 0},
        {0x1p-1074, {0x3BCD, 0x8000000000000000}, DE},
        {0x1.fffffffffffffp1023, {0x43FE, 0xFFFFFFFFFFFFF800}, 0},
        {-__builtin_inf(), NegativeInfinity, 0},
        {std::bit_cast<double>(0x7FF0000000000001ull), {0x7FFF, 0xC000000000000800}, IE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        ExpectOutcome([&] { return SoftExtended(c.d); }, c.result, c.flags);
    }
}

TEST(SoftExtendedTest, FromPartsRoundsTheWideSignificandOnce) {
    // This is 2^128 - 1. Rounded to 64 bits it carries to 2^128, which is field 0x407F.
    constexpr unsigned __int128 AllOnes = ~static_cast<unsigned __int128>(0);
    // The value is significand * 2^exponent, negated if asked: -1 and 3 give -1.5. The overflow
    // row and the MaxNormal row have the same exponent, 16256; clearing bit 63 puts the discarded
    // part just under half, so it rounds down. In the MaxDenormal row a lone lowest bit is all
    // that is discarded, and it must still raise UE and PE. The extreme int exponents call for a
    // range check that does not overflow.
    const struct {
        bool negative;
        int exponent;
        unsigned __int128 significand;
        Bits result;
        unsigned flags;
    } cases[] = {
        {false, 0, 1, One, 0},
        {true, -1, 3, {0xBFFF, 0xC000000000000000}, 0},
        {true, 5, 0, NegativeZero, 0},
        {false, 0, AllOnes, {0x407F, 0x8000000000000000}, PE},
        // 2^64 + 1 and 2^64 + 3 at 64 bits: a tie to even, then one past it.
        {false, 0, (static_cast<unsigned __int128>(1) << 64) | 1, {0x403F, 0x8000000000000000}, PE},
        {false, 0, (static_cast<unsigned __int128>(1) << 64) | 3, {0x403F, 0x8000000000000002}, PE},
        {false, 16384 - 128, AllOnes, Infinity, OE | PE},
        {false, 16383 - 127, AllOnes ^ (static_cast<unsigned __int128>(1) << 63), MaxNormal, PE},
        // Just below the smallest normal, rounding up to it: the x87 judges
        // tininess after rounding, so there is no underflow.
        {false, -16382 - 128, AllOnes, MinNormal, PE},
        {false, -16382 - 128, (AllOnes << 65) | 1, MaxDenormal, UE | PE},
        {false, -16445, 1, MinDenormal, 0},
        {false, -16446, 3, {0x0000, 2}, UE | PE},
        {false, INT_MIN, AllOnes, Zero, UE | PE},
        {true, INT_MAX, 1, NegativeInfinity, OE | PE},
    };
    for (const auto& c : cases) {
        // Several rows share exponent 0, so the expected bits in the failure text are needed to
        // tell them apart.
        SCOPED_TRACE(c.exponent);
        ExpectOutcome([&] { return SoftExtended::FromParts(c.negative, c.exponent, c.significand); }, c.result,
                      c.flags);
    }
}

TEST(SoftExtendedTest, ClassesAndExponents) {
    EXPECT_TRUE(IsNaN(SignallingNaN.Value()));
    EXPECT_TRUE(IsNaN(Indefinite.Value()));
    // Infinity shares field 0x7FFF with the NaNs, so the test for a NaN has to look at the
    // significand too.
    EXPECT_FALSE(IsNaN(Infinity.Value()));
    EXPECT_TRUE(IsInf(NegativeInfinity.Value()));
    EXPECT_FALSE(IsFinite(QuietNaN.Value()));
    EXPECT_TRUE(IsFinite(MaxNormal.Value()));
    EXPECT_TRUE(SignBit(NegativeZero.Value()));
    EXPECT_EQ(ILogB(One.Value()), 0);
    EXPECT_EQ(ILogB(MaxNormal.Value()), 16383);
    EXPECT_EQ(ILogB(MinNormal.Value()), -16382);
    // The exponent follows the leading one bit, not the field: it sits 63 places below the integer
    // bit, so the result is -16382 - 63.
    EXPECT_EQ(ILogB(MinDenormal.Value()), -16445);
    // Zero and infinity have no exponent. Their answers lie far outside the range of finite
    // nonzero values, -16445 to 16383, so a caller can tell them apart.
    EXPECT_EQ(ILogB(Zero.Value()), INT_MIN);
    EXPECT_EQ(ILogB(Infinity.Value()), INT_MAX);
}

}  // namespace
}  // namespace pelnix
