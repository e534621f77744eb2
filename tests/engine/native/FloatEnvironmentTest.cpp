// The processor state of the native build: the guard puts back the x87 and
// SSE registers, and the engine's start-up sets the x87 to round to nearest.
#include "FloatingPoint.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CalculateOutcome.h"
#include "Errors.h"
#include "Registries.h"

namespace pelnix {

// Shown register by register when a comparison fails.
void PrintTo(const TFloatState& state, std::ostream* out) {
    *out << std::hex << "{x87 control " << state.X87Control << ", x87 flags " << state.X87Flags
         << ", MXCSR " << state.Mxcsr << "}" << std::dec;
}

namespace {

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
        {"nothing changes", [&] {}, [&] {}},
        {"flags raised where none were", [&] {}, [&] { raiseX87(FE_INEXACT | FE_OVERFLOW); }},
        {"flags raised beside others", [&] { raiseX87(FE_INEXACT); }, [&] { raiseX87(FE_DIVBYZERO); }},
        {"flags cleared", [&] { raiseX87(FE_INVALID | FE_INEXACT); }, [&] { std::feclearexcept(FE_ALL_EXCEPT); }},
        {"rounding mode", [&] { std::fesetround(FE_UPWARD); }, [&] { std::fesetround(FE_TONEAREST); }},
        {"SSE flags", [&] { std::feraiseexcept(FE_UNDERFLOW); }, [&] { std::feraiseexcept(FE_OVERFLOW); }},
        {"SSE flush to zero and denormals as zero", [&] {}, [&] { setMxcsrBits(0x8040); }},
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

TEST(EngineLifecycleTest, StartUpRoundsToNearestAndShutDownRestoresTheMode) {
    std::fesetround(FE_UPWARD);
    {
        TEngine engine;
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    }
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

// A thread may start with the x87 at 53-bit precision (Windows starts its
// threads so) or be left in another rounding mode. A calculation there
// computes at 64 bits to nearest all the same, and gives the thread its own
// settings back.
TEST(CalculationThreadTest, ComputesAtSixtyFourBitsToNearestWhateverTheThreadStartedWith) {
    TEngine engine;
    // At 53 bits 1+1E-16 is 1, and the tenths and thirds leave other remainders.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1+1E-16-1", "9.99634403031635E-17"},
        {"1/3", "0.333333333333333"},
        {"0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1-1", "1.0842021724855E-19"},
        {"10/3-3.33333333333333", "3.33327115908943E-15"},
    };
    constexpr std::uint16_t precisionBits = 0x0300, roundingBits = 0x0C00;
    for (const std::uint16_t setting : {0x0200, 0x0200 | 0x0800, 0x0000 | 0x0400, 0x0300 | 0x0C00}) {
        std::vector<std::string> found;
        TFloatState after{};
        TFloatState before{};
        std::thread([&] {
            before = ReadFloatState();
            before.X87Control =
                static_cast<std::uint16_t>((before.X87Control & ~(precisionBits | roundingBits)) | setting);
            RestoreFloatState(before);
            for (const auto& row : rows) found.push_back(testing::Outcome(engine, row.first));
            after = ReadFloatState();
        }).join();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(found[i], rows[i].second) << rows[i].first << ", x87 control bits " << std::hex << setting;
        }
        EXPECT_EQ(after.X87Control, before.X87Control) << std::hex << setting;
    }
}

// A DLL loaded into the process (an input method, a printer driver) may leave
// the thread with exceptions unmasked. A calculation there gives the engine's
// errors, never a trap, and leaves the thread's registers as it found them.
TEST(CalculationThreadTest, GivesTheEngineErrorsOnAThreadWithExceptionsUnmasked) {
    TEngine engine;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1/0", testing::ErrorLine(msg::DivisorIsZero)},
        {"1E4000*1E4000", testing::ErrorLine(msg::Overflow)},
        // As on a thread with the exceptions masked.
        {"ln(0)", testing::Outcome(engine, "ln(0)")},
        {"ln(-1)", testing::Outcome(engine, "ln(-1)")},
        {"exp(100000)", testing::Outcome(engine, "exp(100000)")},
        {"tg(0)/0", testing::ErrorLine(msg::DivisorIsZero)},
        {"1E-4000*1E-4000", "0"},
        {"1/3", "0.333333333333333"},
        {"sin(1E19)", "-0.92706316604865"},
    };
    constexpr std::uint16_t x87MaskBits = 0x3F;
    constexpr std::uint32_t sseMaskBits = 0x1F80;
    std::vector<std::string> found;
    TFloatState before{};
    TFloatState after{};
    std::thread([&] {
        before = ReadFloatState();
        before.X87Control = static_cast<std::uint16_t>(before.X87Control & ~x87MaskBits);
        before.Mxcsr &= ~sseMaskBits;
        RestoreFloatState(before);
        for (const auto& row : rows) found.push_back(testing::Outcome(engine, row.first));
        after = ReadFloatState();
        // Masked again before the thread ends, so that nothing else traps.
        TFloatState masked = after;
        masked.X87Control |= x87MaskBits;
        masked.Mxcsr |= sseMaskBits;
        RestoreFloatState(masked);
    }).join();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(found[i], rows[i].second) << rows[i].first;
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace pelnix
