#include "FloatingPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

#include "Errors.h"

namespace pelnix {

// Shown register by register when a comparison fails.
void PrintTo(const TFloatState& state, std::ostream* out) {
    *out << std::hex << "{x87 control " << state.X87Control << ", x87 flags " << state.X87Flags
         << ", MXCSR " << state.Mxcsr << "}" << std::dec;
}

namespace {

constexpr long double TwoTo63 = 0x1p63L;
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
const long double Infinity = std::numeric_limits<long double>::infinity();
const long double QuietNaN = std::numeric_limits<long double>::quiet_NaN();

TEST(NoValueTest, IsTheRealIndefiniteByteForByte) {
    const long double value = NoValue();
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    const unsigned char expected[10] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(std::signbit(value));
}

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

TEST(CheckedResultTest, PassesFiniteValuesAndCarriedNaNs) {
    EXPECT_EQ(2.5L, CheckedResult(2.5L, false));
    EXPECT_EQ(0.0L, CheckedResult(0.0L, true));
    EXPECT_TRUE(std::isnan(CheckedResult(NoValue(), true)));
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
    long double value;
    std::optional<std::int64_t> expected;
};

void CheckConversion(std::int64_t (*convert)(long double), const TIntegerCase& c) {
    SCOPED_TRACE(c.name);
    if (c.expected) {
        EXPECT_EQ(*c.expected, convert(c.value));
    } else {
        ExpectRaises<EInvalidOp>([&] { convert(c.value); }, msg::InvalidOp);
    }
}

TEST(TruncToInt64Test, CutsTowardZeroWithinTheInt64Range) {
    const TIntegerCase cases[] = {
        {"2.7", 2.7L, 2},
        {"-2.7", -2.7L, -2},
        {"-0.5", -0.5L, 0},
        {"2^63 - 0.5 truncates to 2^63 - 1", TwoTo63 - 0.5L, Int64Max},
        {"-2^63 exactly", -TwoTo63, Int64Min},
        // -9223372036854775808.9 has no extended value of its own: the
        // nearest is -2^63 - 1, whose integer part is outside the range.
        {"-2^63 - 1", -TwoTo63 - 1.0L, std::nullopt},
        {"2^63", TwoTo63, std::nullopt},
        {"1E30", 1e30L, std::nullopt},
        {"infinity", Infinity, std::nullopt},
        {"-infinity", -Infinity, std::nullopt},
        {"NaN", QuietNaN, std::nullopt},
        {"no value", NoValue(), std::nullopt},
    };
    for (const TIntegerCase& c : cases) CheckConversion(TruncToInt64, c);
}

TEST(RoundToInt64Test, RoundsToNearestWithTiesToEven) {
    const TIntegerCase cases[] = {
        {"2.5", 2.5L, 2},
        {"3.5", 3.5L, 4},
        {"-2.5", -2.5L, -2},
        {"-3.5", -3.5L, -4},
        {"0.5", 0.5L, 0},
        {"-0.5", -0.5L, 0},
        {"2.4999", 2.4999L, 2},
        {"-2.6", -2.6L, -3},
        {"2^63 - 1.5 goes to the even neighbour", TwoTo63 - 1.5L, Int64Max - 1},
        {"2^63 - 0.5 goes to the even 2^63", TwoTo63 - 0.5L, std::nullopt},
        {"-2^63", -TwoTo63, Int64Min},
        {"-2^63 - 1", -TwoTo63 - 1.0L, std::nullopt},
        {"infinity", Infinity, std::nullopt},
        {"NaN", QuietNaN, std::nullopt},
    };
    for (const TIntegerCase& c : cases) CheckConversion(RoundToInt64, c);
}

TEST(RoundToInt64Test, IgnoresTheRoundingModeInForce) {
    TFloatEnvGuard guard;
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(2, RoundToInt64(2.5L));
        EXPECT_EQ(-4, RoundToInt64(-3.5L));
        EXPECT_EQ(3, RoundToInt64(2.6L));
    }
}

TEST(TFloatEnvGuardTest, PutsBackRoundingModeAndFlagsOnSuccessAndFailure) {
    ASSERT_EQ(FE_TONEAREST, std::fegetround());
    std::feclearexcept(FE_ALL_EXCEPT);
    {
        TFloatEnvGuard guard;
        std::fesetround(FE_DOWNWARD);
        std::feraiseexcept(FE_OVERFLOW);
    }
    EXPECT_EQ(FE_TONEAREST, std::fegetround());
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));

    try {
        TFloatEnvGuard guard;
        std::fesetround(FE_UPWARD);
        RaiseInvalidOp();
    } catch (const EInvalidOp&) {
    }
    EXPECT_EQ(FE_TONEAREST, std::fegetround());
}

// The guard puts back each register that changed, and only those: a table
// of states found on entry and of changes made inside the guard.
TEST(TFloatEnvGuardTest, PutsBackExactlyTheStateFound) {
    const auto raiseX87 = [](int flags) {
        // Long double operations raise the flags in the x87 unit itself.
        volatile long double big = 1e4000L, zero = 0.0L, one = 1.0L;
        if (flags & FE_OVERFLOW) big = big * big;
        if (flags & FE_DIVBYZERO) big = one / zero;
        if (flags & FE_INVALID) big = zero / zero;
        if (flags & FE_INEXACT) big = one / 3;
    };
    const auto setMxcsrBits = [](std::uint32_t bits) {
        TFloatState state = ReadFloatState();
        state.Mxcsr |= bits;
        RestoreFloatState(state);
    };
    const auto setPrecision = [](std::uint16_t precisionBits) {
        TFloatState state = ReadFloatState();
        state.X87Control = static_cast<std::uint16_t>((state.X87Control & ~0x0300) | precisionBits);
        RestoreFloatState(state);
    };
    const struct {
        const char* name;
        std::function<void()> found;
        std::function<void()> change;
    } cases[] = {
        {"nothing changes", [] {}, [] {}},
        {"flags raised where none were", [] {}, [&] { raiseX87(FE_INEXACT | FE_OVERFLOW); }},
        {"flags raised beside others", [&] { raiseX87(FE_INEXACT); }, [&] { raiseX87(FE_DIVBYZERO); }},
        {"flags cleared", [&] { raiseX87(FE_INVALID | FE_INEXACT); }, [] { std::feclearexcept(FE_ALL_EXCEPT); }},
        {"rounding mode", [] { std::fesetround(FE_UPWARD); }, [] { std::fesetround(FE_TONEAREST); }},
        {"SSE flags", [] { std::feraiseexcept(FE_UNDERFLOW); }, [] { std::feraiseexcept(FE_OVERFLOW); }},
        {"SSE flush to zero and denormals as zero", [] {}, [&] { setMxcsrBits(0x8040); }},
        {"x87 precision", [&] { setPrecision(0x0200); }, [&] { setPrecision(0x0300); }},
        {"everything at once", [&] { raiseX87(FE_OVERFLOW); },
         [&] {
             std::fesetround(FE_DOWNWARD);
             raiseX87(FE_INVALID);
             setMxcsrBits(0x8040);
             setPrecision(0x0000);
         }},
    };
    const TFloatState initial = ReadFloatState();
    for (const auto& c : cases) {
        c.found();
        const TFloatState found = ReadFloatState();
        const int foundFlags = std::fetestexcept(FE_ALL_EXCEPT);
        const int foundMode = std::fegetround();
        {
            const TFloatEnvGuard guard;
            c.change();
        }
        EXPECT_EQ(found, ReadFloatState()) << c.name;
        EXPECT_EQ(foundFlags, std::fetestexcept(FE_ALL_EXCEPT)) << c.name;
        EXPECT_EQ(foundMode, std::fegetround()) << c.name;
        try {
            const TFloatEnvGuard guard;
            c.change();
            RaiseOverflow();
        } catch (const EOverflow&) {
        }
        EXPECT_EQ(found, ReadFloatState()) << c.name << ", on failure";
        RestoreFloatState(initial);
    }
    EXPECT_EQ(initial, ReadFloatState());
}

TEST(RoundsToNearestTest, FollowsTheRoundingModeOfTheLongDoubleUnit) {
    TFloatEnvGuard guard;
    EXPECT_TRUE(RoundsToNearest());
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_FALSE(RoundsToNearest()) << mode;
    }
}

}  // namespace
}  // namespace pelnix
