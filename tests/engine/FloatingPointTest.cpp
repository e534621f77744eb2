/*
 * Checks extended-precision helpers at their edges: the bits of the no-value NaN, the errors
 * raised, the check on results and two conversions to a 64-bit integer. Expected failures go
 * through ExpectRaises, which pins both the exception class and its text. The conversion tables
 * run through CheckConversion, so IntegerPart and RoundToInt64 share one rule for values that do
 * not fit: an invalid operation.
 */
#include "FloatingPoint.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>
#include <optional>

#include "Errors.h"
#include "ExtendedTesting.h"

namespace pelnix {

namespace {

// One above Int64Max. The 64-bit significand of an extended value holds 2^63 - 0.5 exactly, so the
// cases next to the limit are not rounded before the conversion sees them.
const Extended TwoTo63 = 0x1p63_x;
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
const Extended Infinity = PositiveInfinity;
const Extended QuietNaN = PositiveQuietNaN;

// The bits are compared because a NaN is unequal even to itself. 0xFFFF is the sign with all
// exponent bits set; the significand has only its top two bits set.
TEST(NoValueTest, IsTheRealIndefiniteByteForByte) {
    const Extended value = NoValue();
    EXPECT_EQ(0xFFFF, SignExponentOf(value));
    EXPECT_EQ(0xC000000000000000, SignificandOf(value));
    EXPECT_TRUE(IsNaN(value));
    EXPECT_TRUE(SignBit(value));
}

// Only ExpectedError and classes derived from it are caught. Any other exception leaves the helper
// and fails the test in GoogleTest.
template <typename ExpectedError>
void ExpectRaises(const std::function<void()>& raise, const char* message) {
    try {
        raise();
        ADD_FAILURE() << "nothing was raised; expected " << message;
    } catch (const ExpectedError& error) {
        EXPECT_EQ(message, error.Message);
    }
}

TEST(RaiseTest, EachRaisesItsClassWithItsText) {
    ExpectRaises<EInvalidOp>(RaiseInvalidOp, "Invalid floating point operation");
    ExpectRaises<EZeroDivide>(RaiseZeroDivide, "Floating point division by zero");
    ExpectRaises<EOverflow>(RaiseOverflow, "Floating point overflow");
    ExpectRaises<EDivByZero>(RaiseDivByZero, "Division by zero");
}

// The flag decides only what happens to a NaN: NoValue() passes with true and raises EInvalidOp
// with false. Finite values pass either way.
TEST(CheckedResultTest, PassesFiniteValuesAndCarriedNaNs) {
    EXPECT_EQ(2.5_x, CheckedResult(2.5_x, false));
    EXPECT_EQ(0.0_x, CheckedResult(0.0_x, true));
    EXPECT_TRUE(IsNaN(CheckedResult(NoValue(), true)));
}

TEST(CheckedResultTest, AnInfinityIsAnOverflow) {
    ExpectRaises<EOverflow>([] { CheckedResult(Infinity, false); }, msg::Overflow);
    ExpectRaises<EOverflow>([] { CheckedResult(-Infinity, true); }, msg::Overflow);
}

TEST(CheckedResultTest, ANewNaNIsAnInvalidOperation) {
    ExpectRaises<EInvalidOp>([] { CheckedResult(QuietNaN, false); }, msg::InvalidOp);
    ExpectRaises<EInvalidOp>([] { CheckedResult(NoValue(), false); }, msg::InvalidOp);
}

// A conversion case: the value and the integer it gives, or nothing for an
// invalid operation.
struct TIntegerCase {
    const char* name;
    Extended value;
    std::optional<std::int64_t> expected;
};

// An empty expected means the conversion must raise. The test is for presence, not value, so an
// expected 0, as for -0.5, is still compared.
void CheckConversion(std::int64_t (*convert)(Extended), const TIntegerCase& c) {
    SCOPED_TRACE(c.name);
    if (c.expected) {
        EXPECT_EQ(*c.expected, convert(c.value));
    } else {
        ExpectRaises<EInvalidOp>([&] { convert(c.value); }, msg::InvalidOp);
    }
}

// The range applies to the value after the cut: 2^63 - 0.5 is above Int64Max but still converts,
// because its integer part is Int64Max.
TEST(IntegerPartTest, CutsTowardZeroWithinTheInt64Range) {
    const TIntegerCase cases[] = {
        {"2.7", 2.7_x, 2},
        {"-2.7", -2.7_x, -2},
        {"-0.5", -0.5_x, 0},
        {"2^63 - 0.5 truncates to 2^63 - 1", TwoTo63 - 0.5_x, Int64Max},
        {"-2^63 exactly", -TwoTo63, Int64Min},
        // -9223372036854775808.9 has no extended value of its own: the
        // nearest is -2^63 - 1, whose integer part is outside the range.
        {"-2^63 - 1", -TwoTo63 - 1.0_x, std::nullopt},
        {"2^63", TwoTo63, std::nullopt},
        {"1E30", 1e30_x, std::nullopt},
        {"infinity", Infinity, std::nullopt},
        {"-infinity", -Infinity, std::nullopt},
        {"NaN", QuietNaN, std::nullopt},
        {"no value", NoValue(), std::nullopt},
    };
    for (const TIntegerCase& c : cases) CheckConversion(IntegerPart, c);
}

// Here the range applies after rounding, so 2^63 - 0.5 fails although IntegerPart accepts it. 2^63
// - 1.5 lies halfway between 2^63 - 2 and 2^63 - 1 and goes to the even one, Int64Max - 1.
TEST(RoundToInt64Test, RoundsToNearestWithTiesToEven) {
    const TIntegerCase cases[] = {
        {"2.5", 2.5_x, 2},
        {"3.5", 3.5_x, 4},
        {"-2.5", -2.5_x, -2},
        {"-3.5", -3.5_x, -4},
        {"0.5", 0.5_x, 0},
        {"-0.5", -0.5_x, 0},
        {"2.4999", 2.4999_x, 2},
        {"-2.6", -2.6_x, -3},
        {"2^63 - 1.5 goes to the even neighbour", TwoTo63 - 1.5_x, Int64Max - 1},
        {"2^63 - 0.5 goes to the even 2^63", TwoTo63 - 0.5_x, std::nullopt},
        {"-2^63", -TwoTo63, Int64Min},
        {"-2^63 - 1", -TwoTo63 - 1.0_x, std::nullopt},
        {"infinity", Infinity, std::nullopt},
        {"NaN", QuietNaN, std::nullopt},
    };
    for (const TIntegerCase& c : cases) CheckConversion(RoundToInt64, c);
}

TEST(RoundToInt64Test, IgnoresTheRoundingModeInForce) {
    THostEnvironmentGuard guard;
    // Each mode would spoil at least one result if it were obeyed: upward turns 2.5 into 3,
    // downward turns 2.6 into 2, and toward zero turns -3.5 into -3.
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(2, RoundToInt64(2.5_x));
        EXPECT_EQ(-4, RoundToInt64(-3.5_x));
        EXPECT_EQ(3, RoundToInt64(2.6_x));
    }
}

}  // namespace
}  // namespace pelnix
