/*
 * Checks the built-in functions twice: called directly with Extended arguments, and through
 * expressions the engine calculates. The direct tests mostly run tables of rows through
 * ExpectApplied, where Applied turns a value or an exception into one text to compare. Where that
 * text would hide a difference, such as the sign of zero or the last digits of a large integer,
 * the values are compared themselves. Random numbers come from the engine's generator, so the seed
 * and the order of draws fix the expected digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalculateOutcome.h"
#include "FloatingPoint.h"
#include "ExtendedTesting.h"

namespace pelnix {
namespace {

using testing::ErrorLine;
using testing::ExpectOutcomes;

const std::string InvalidOp = ErrorLine(msg::InvalidOp);
const std::string ZeroDivide = ErrorLine(msg::ZeroDivide);
const std::string Overflow = ErrorLine(msg::Overflow);

// Expected is either number text or a whole error line, so one table can mix results and failures.
struct TBuiltinCase {
    std::string Name;
    Extended X;
    std::string Expected;
};

class BuiltinsTest : public testing::EngineTest {
protected:
    // The built-in's value as number text, or the error line.
    std::string Applied(const std::string& name, Extended x) {
        try {
            // The engine's own generator is handed over, so seeding engine.Random decides what
            // "random" draws.
            return NumberToText(CallBuiltinFunction(name, x, engine.Random));
        } catch (const Exception& error) {
            return ErrorLine(error.Message);
        }
    }

    void ExpectApplied(const std::vector<TBuiltinCase>& rows) {
        for (const TBuiltinCase& row : rows) {
            // The rows share this one line, so the message has to name the function and its
            // argument.
            EXPECT_EQ(Applied(row.Name, row.X), row.Expected) << row.Name << "(" << NumberToText(row.X) << ")";
        }
    }
};

TEST_F(BuiltinsTest, ExactlyTheFifteenNamesAreBuiltIn) {
    for (const char* name : {"sin", "cos", "tg", "ctg", "ln", "exp", "trunc", "frac", "round", "ceil",
                             "floor", "abs", "sgn", "random", "not"}) {
        EXPECT_TRUE(IsBuiltinFunction(name)) << name;
    }
    for (const char* name : {"Sin", "SIN", "tan", "log", "sqrt", "", "sin ", "si", "nott"}) {
        EXPECT_FALSE(IsBuiltinFunction(name)) << name;
        // An unknown name gives NaN instead of throwing, so callers have to ask IsBuiltinFunction
        // to tell it from a NaN result.
        EXPECT_TRUE(IsNaN(CallBuiltinFunction(name, 1, engine.Random))) << name;
    }
}

// 1E19 lies beyond 2^63, about 9.22E18, so these digits come out only if many turns are taken off
// with enough precision. For ctg both zeros are a division by zero, while 1E-4940 has a reciprocal
// near 1E4940, above the largest Extended of about 1.19E4932.
TEST_F(BuiltinsTest, TrigonometryReducesLargeArgumentsExactly) {
    ExpectApplied({
        {"sin", 0, "0"},
        {"sin", 1, "0.841470984807897"},
        {"sin", 1E19_x, "-0.92706316604865"},
        {"cos", 0, "1"},
        {"cos", 1E19_x, "-0.374905169550718"},
        {"tg", 0, "0"},
        {"tg", 1E19_x, "2.47279376584653"},
        {"ctg", 1, "0.642092615934331"},
        {"ctg", 1E19_x, "0.404400890123428"},
        {"ctg", 0.0_x, ZeroDivide},
        {"ctg", -0.0_x, ZeroDivide},
        {"ctg", 1E-4940_x, Overflow},  // 1 / a denormal
    });
}

// The logarithm of either zero is a division by zero, that of a negative number an invalid
// operation. exp(12000) is about 1E5211 and overflows, while exp(-12000) quietly becomes 0.
TEST_F(BuiltinsTest, LogarithmAndExponential) {
    ExpectApplied({
        {"ln", 1, "0"},
        {"ln", 0.0_x, ZeroDivide},
        {"ln", -0.0_x, ZeroDivide},
        {"ln", -1, InvalidOp},
        {"exp", 1, "2.71828182845905"},
        {"exp", 12000, Overflow},
        {"exp", -12000, "0"},
    });
    // The logarithm of the largest Extended is about 11356.5, so this is the last whole argument
    // that must not overflow.
    EXPECT_NO_THROW(CallBuiltinFunction("exp", 11356, engine.Random));
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is that of a signed
// 64-bit integer, so -2^63 is accepted and 2^63 is not; frac has no such limit. "not" flips the
// bits, so 5 becomes -5 - 1 = -6.
TEST_F(BuiltinsTest, IntegerParts) {
    ExpectApplied({
        {"trunc", -2.7_x, "-2"},
        {"trunc", 2.7_x, "2"},
        {"trunc", 1E19_x, InvalidOp},
        {"trunc", -0x1p63_x, "-9.22337203685478E18"},
        {"frac", -2.5_x, "-0.5"},
        {"frac", 1E30_x, "0"},
        {"round", 2.5_x, "2"},
        {"round", 3.5_x, "4"},
        {"round", -2.5_x, "-2"},
        {"round", -3.5_x, "-4"},
        {"round", 0x1p63_x, InvalidOp},
        {"ceil", -0.5_x, "0"},
        {"ceil", 2.1_x, "3"},
        {"ceil", -2.9_x, "-2"},
        {"floor", -0.5_x, "-1"},
        {"floor", 2.9_x, "2"},
        {"floor", 1E19_x, InvalidOp},
        {"not", 5, "-6"},
        {"not", 0, "-1"},
        {"not", -1, "0"},
        {"not", 1E19_x, InvalidOp},
        {"abs", -2, "2"},
        {"sgn", -5, "-1"},
        {"sgn", -0.0_x, "0"},
        {"sgn", 0.001_x, "1"},
    });
}

// Ceiling and floor work on the 64-bit integer, exactly.
TEST_F(BuiltinsTest, CeilingAndFloorBeyondThirtyTwoBits) {
    // 2147483648 is 2^31, the first value a signed 32-bit integer cannot hold.
    ExpectApplied({
        {"ceil", 3000000000.0_x, "3000000000"},
        {"ceil", 2147483647.5_x, "2147483648"},
        {"ceil", 3000000000.5_x, "3000000001"},
        {"floor", -3000000000.5_x, "-3000000001"},
        {"ceil", 1E19_x, InvalidOp},
    });
    // The argument is 2^63 - 0.5, which Extended holds exactly. Its whole part fits 64 bits but
    // the ceiling 2^63 does not, and still 2^63 is expected, neither an error nor a wrapped -2^63.
    // Number text with 15 digits could not tell 2^63 from 2^63 - 1.
    EXPECT_EQ(CallBuiltinFunction("ceil", 9223372036854775807.5_x, engine.Random), 0x1p63_x);
    EXPECT_EQ(CallBuiltinFunction("floor", -9223372036854775807.5_x, engine.Random), -0x1p63_x);
    EXPECT_EQ(CallBuiltinFunction("ceil", 9223372036854775806.5_x, engine.Random), 9223372036854775807.0_x);
}

TEST_F(BuiltinsTest, IntegerResultsAreNeverNegativeZero) {
    const std::vector<std::pair<std::string, Extended>> rows = {
        {"trunc", -0.5_x}, {"round", -0.4_x}, {"ceil", -0.5_x}, {"ceil", -0.0_x},
        {"floor", -0.0_x}, {"not", -1},      {"random", -0.0_x}, {"trunc", -0.0_x},
    };
    for (const auto& [name, x] : rows) {
        const Extended result = CallBuiltinFunction(name, x, engine.Random);
        EXPECT_EQ(result, 0) << name;
        // Negative zero compares equal to 0, so only the sign bit shows the difference.
        EXPECT_FALSE(SignBit(result)) << name;
    }
}

// The first group hands the missing value on as NaN, the second throws. Note the split between
// abs, which passes it on, and sgn, which refuses it.
TEST_F(BuiltinsTest, NoValueArguments) {
    for (const char* name : {"sin", "cos", "tg", "ctg", "ln", "exp", "frac", "abs"}) {
        EXPECT_TRUE(IsNaN(CallBuiltinFunction(name, NoValue(), engine.Random))) << name;
    }
    for (const char* name : {"trunc", "round", "ceil", "floor", "random", "not", "sgn"}) {
        EXPECT_THROW(CallBuiltinFunction(name, NoValue(), engine.Random), EInvalidOp) << name;
    }
}

// Each expected number depends on the draws since the last SetSeed; a draw put in between would
// shift those after it.
TEST_F(BuiltinsTest, RandomDrawsFromTheGeneratorBelowTheBound) {
    engine.Random.SetSeed(0);
    EXPECT_EQ(Applied("random", 6), "0");
    EXPECT_EQ(Applied("random", 6), "0");
    EXPECT_EQ(Applied("random", 6.9_x), "5");  // the bound is cut toward zero

    // A negative bound is drawn below bound + 2^32 and may come out negative.
    engine.Random.SetSeed(7);
    // The bound becomes 2^32 - 1 and the draw is read as a signed 32-bit number: 3603733684 comes
    // out as 3603733684 - 4294967296 = -691233612.
    EXPECT_EQ(Applied("random", -1), "943430691");
    EXPECT_EQ(Applied("random", -1), "-691233612");

    engine.Random.SetSeed(12345);
    for (int i = 0; i < 1000; ++i) {
        // Below 1 there is only 0, and 4294967296 is 2^32, whose low 32 bits are zero, so it acts
        // like the bound 0.
        for (const Extended bound : {0.0_x, 1.0_x, 4294967296.0_x}) {
            EXPECT_EQ(CallBuiltinFunction("random", bound, engine.Random), 0);
        }
        const Extended die = CallBuiltinFunction("random", 6, engine.Random);
        EXPECT_TRUE(die >= 0 && die <= 5 && die == Trunc(die)) << NumberToText(die);
    }
    EXPECT_EQ(Applied("random", 1E19_x), InvalidOp);
}

// The same functions as written in expressions.
TEST_F(BuiltinsTest, CallsInExpressions) {
    // round(2.5)+round(3.5) is 2 + 4 = 6, where rounding halves up would give 7. 1E400 is outside
    // the range of a double, so the last row needs Extended all the way through.
    ExpectOutcomes({
        {"sin(1E19)", "-0.92706316604865"},
        {"tg(1E19)", "2.47279376584653"},
        {"ctg(0)", ZeroDivide},
        {"ln(0)", ZeroDivide},
        {"ln(0-1)", InvalidOp},
        {"exp(12000)", Overflow},
        {"exp(0-12000)", "0"},
        {"round(2.5)+round(3.5)", "6"},
        {"round(0-2.5)", "-2"},
        {"trunc(0-2.7)", "-2"},
        {"frac(0-2.5)", "-0.5"},
        {"ceil(0-0.5)", "0"},
        {"floor(0-0.5)", "-1"},
        {"ceil(3000000000.5)", "3000000001"},
        {"not(5)", "-6"},
        {"not(0)", "-1"},
        {"random(1)+random(0)", "0"},
        {"sgn(0-0)", "0"},
        {"abs(0-1E400)", "1E400"},
    });
}

}  // namespace
}  // namespace pelnix
