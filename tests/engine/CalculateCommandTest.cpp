/*
 * Checks a whole calculation as the user starts it: the variable and function lines are read into
 * the engine's registries, then the expression is calculated and its value or error comes back as
 * text. TLists carries the lines; calls without it use the start lines. The engine keeps its
 * separator and registries between calls within a test, and several tests rely on that to show
 * that nothing of an earlier calculation leaks into the next.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "CalculateOutcome.h"

namespace pelnix {
namespace {

using testing::ErrorLine;
using testing::ExpectOutcomes;
using testing::Outcome;
using testing::TLists;

using Lines = std::vector<std::string>;

std::string NotAFloat(std::string_view text) { return ErrorLine(msg::NotAFloat, text); }

class CalculateCommandTest : public testing::EngineTest {};

TEST_F(CalculateCommandTest, StartLinesWithThePointAreTheWindowsLines) {
    EXPECT_EQ(StartVariableLines('.'), (Lines{"pi=3.14159265358979", "g=9.8"}));
    EXPECT_EQ(StartFunctionLines('.'),
              (Lines{"pyth(x,y) = (x^2+y^2)^.5", "reci(n) = n^-1", "child_count(a, b) = a*b"}));
}

// The separator changes the numbers only: .5 becomes 0,5, while the commas between parameters
// stay.
TEST_F(CalculateCommandTest, StartLinesFollowAnotherSeparator) {
    EXPECT_EQ(StartVariableLines(','), (Lines{"pi=3,14159265358979", "g=9,8"}));
    EXPECT_EQ(StartFunctionLines(','),
              (Lines{"pyth(x,y) = (x^2+y^2)^0,5", "reci(n) = n^-1", "child_count(a, b) = a*b"}));
}

// Fixture: an engine with the comma as decimal separator.
class CommaSeparatorTest : public testing::EngineTest {
protected:
    // Set before each test body, so the lines and the expressions are both read with the comma.
    void SetUp() override { engine.DecimalSeparator = ','; }
};

TEST_F(CommaSeparatorTest, TheStartLinesCanBeRead) {
    TLists lists;
    lists.Variables = StartVariableLines(',');
    lists.Functions = StartFunctionLines(',');
    // With the comma taken by decimals, the call parts its arguments with "#", though the
    // definition still lists x,y. The result is (9 + 16)^0,5 = 5.
    ExpectOutcomes({{"pi", "3,14159265358979"}, {"g*2", "19,6"}, {"pyth(3#4)", "5"}, {"reci(4)", "0,25"}},
                   lists);
}

TEST_F(CalculateCommandTest, VariableLines) {
    // A blank before the number is accepted, and of two lines with the same name the first wins.
    // The name of 26 letters is found under its first 24.
    ExpectOutcomes({{"x*2", "10"}, {"v", "1"}, {"abcdefghijklmnopqrstuvwx", "4"}},
                   TLists{{"x= 5", "v=1", "v=2", "abcdefghijklmnopqrstuvwxyz=4"}, {}});
    // The name is everything before the first "=", blanks included.
    EXPECT_EQ(Outcome("x", TLists{{"x =5"}, {}}), ErrorLine(msg::VariableNotFound, "x"));
    // A line without "=" has an empty value, and this stops the calculation even though the
    // expression uses no variable.
    EXPECT_EQ(Outcome("1", TLists{{"nothing"}, {}}), NotAFloat(""));
    // Only the first "=" splits the line, so "b=1" is the value that fails.
    EXPECT_EQ(Outcome("1", TLists{{"a=b=1"}, {}}), NotAFloat("b=1"));
}

// The presses in order: a value line is read again whenever its text, its
// place in the list or the separator differs from the press before.
TEST_F(CalculateCommandTest, EachPressReadsTheValueLinesItIsGiven) {
    // The order of the rows matters, since each is judged after the one before. b and c are
    // multiplied by 0, so the result is a alone, yet both must exist and be readable. The row with
    // "2.x" comes twice because a failed reading must fail again, not pass as unchanged; the row
    // with only a=3 shows that the former b is gone.
    const struct {
        char separator;
        Lines variables;
        std::string expected;  // of "a+b*0+c*0"
    } presses[] = {
        {'.', {"a=1.5", "b=2", "c=0"}, "1.5"},
        {'.', {"a=1.5", "b=2", "c=0"}, "1.5"},
        {'.', {"a=2.5", "b=2", "c=0"}, "2.5"},
        {'.', {"b=2", "a=1.5", "c=0"}, "1.5"},
        {'.', {"a=1,5", "b=2", "c=0"}, NotAFloat("1,5")},
        {',', {"a=1,5", "b=2", "c=0"}, "1,5"},
        {',', {"a=1.5", "b=2", "c=0"}, NotAFloat("1.5")},
        {'.', {"a=1.5", "b=2", "c=0"}, "1.5"},
        {'.', {"a=1.5", "b=2.x", "c=0"}, NotAFloat("2.x")},
        {'.', {"a=1.5", "b=2.x", "c=0"}, NotAFloat("2.x")},
        {'.', {"a=7", "b=", "c=0"}, NotAFloat("")},
        {'.', {"a=7", "b=2", "c=0"}, "7"},
        {'.', {"a=3"}, ErrorLine(msg::VariableNotFound, "b")},
        {'.', {"a=3", "b=1", "c=1E3"}, "3"},
    };
    for (const auto& press : presses) {
        engine.DecimalSeparator = press.separator;
        EXPECT_EQ(Outcome("a+b*0+c*0", TLists{press.variables, {}}), press.expected) << press.variables[0];
    }
    engine.DecimalSeparator = '.';
}

TEST_F(CalculateCommandTest, AValueThatIsNoNumberStopsTheRefill) {
    const TLists lists{{"a=1", "b=1.2.3", "c=3"}, {"f(x)=x"}};
    // The expression needs only a, but the bad value of b still decides the outcome.
    EXPECT_EQ(Outcome("a", lists), NotAFloat("1.2.3"));
    // Variables are read in order and before the functions: a is stored, b fails, and neither c
    // nor f is reached. ASSERT stops here because Items(0) needs an item.
    ASSERT_EQ(engine.GlobalVariables.Count(), 1);
    EXPECT_EQ(engine.GlobalVariables.Items(0).Name, "a");
    EXPECT_EQ(engine.GlobalFunctions.Count(), 0);
}

// Blanks go from the whole definition before it is stored, but a tab stays and counts as an
// illegal character.
TEST_F(CalculateCommandTest, FunctionLinesLoseTheirBlanksOnly) {
    EXPECT_EQ(Outcome("child_count(2, 3)"), "6");
    std::string definition;
    engine.FunctionDefinition("child_count", definition);
    EXPECT_EQ(definition, "child_count(a,b)=a*b");
    EXPECT_EQ(Outcome("t(1)", TLists{{}, {"t(x) =\tx"}}), ErrorLine(msg::IllegalCharacters));
}

TEST_F(CalculateCommandTest, EmptyLists) {
    ExpectOutcomes({{"1+sin(0)", "1"},
                    {"pi", ErrorLine(msg::VariableNotFound, "pi")},
                    {"pyth(3,4)", ErrorLine(msg::FunctionNotFound, "pyth")}},
                   TLists{{}, {}});
}

TEST_F(CalculateCommandTest, EveryCalculateStartsFromTheLines) {
    EXPECT_EQ(Outcome("pi", TLists{{"pi=3"}, {}}), "3");
    EXPECT_EQ(Outcome("pi"), "3.14159265358979");
    // The start lines hold two variables and three functions, so pi=3 was replaced and not added
    // to.
    EXPECT_EQ(engine.GlobalVariables.Count(), 2);
    EXPECT_EQ(engine.GlobalFunctions.Count(), 3);
}

// Each refill replaces the whole lists, whether the lines before were more,
// fewer or longer.
TEST_F(CalculateCommandTest, ARefillLeavesNothingOfTheLinesBefore) {
    // f is in both lists with different bodies, so an old definition would show: f(7) is 7 with
    // the short list and would be 14 with the long one.
    const TLists many{{"a=1", "b=2", "c=3"}, {"long_name(x, y, z) = x+y+z", "f(x)=x*2"}};
    const TLists few{{"c=5"}, {"f(x) = x"}};
    ExpectOutcomes({{"a+b+c", "6"}, {"long_name(1,2,3)+f(1)", "8"}}, many);
    ExpectOutcomes({{"c", "5"}, {"f(7)", "7"}, {"a", ErrorLine(msg::VariableNotFound, "a")},
                    {"long_name(1,2,3)", ErrorLine(msg::FunctionNotFound, "long_name")}},
                   few);
    EXPECT_EQ(engine.GlobalVariables.Count(), 1);
    EXPECT_EQ(engine.GlobalFunctions.Count(), 1);
    // Going back to the longer list must bring everything back: 1 + 2 + 3 = 6, and f(4) = 4 * 2 =
    // 8.
    ExpectOutcomes({{"a+b+c", "6"}, {"f(4)", "8"}}, many);
}

// An argument of "%s" must come out as it is, so inserted text is not searched for a place again.
// A message without a place ignores its argument, and ErrorBoxText leaves an empty text and one
// ending in a bracket unchanged.
TEST(ErrorTextTest, TheArgumentFillsThePlaceOnce) {
    EXPECT_EQ(FormatMessage(msg::NotAFloat, "1.2.3"), "'1.2.3' is not a valid floating point value");
    EXPECT_EQ(FormatMessage(msg::NotAFloat, ""), "'' is not a valid floating point value");
    EXPECT_EQ(FormatMessage(msg::NotAFloat, "%s"), "'%s' is not a valid floating point value");
    EXPECT_EQ(FormatMessage(msg::ListIndexOutOfBounds, "7"), "List index out of bounds (7)");
    EXPECT_EQ(FormatMessage(msg::FunctionNotFound, "f"), "无法找到函数 f() 的定义");
    EXPECT_EQ(FormatMessage(msg::IllegalExpression, "x"), msg::IllegalExpression);
    EXPECT_EQ(ErrorBoxText(msg::Overflow), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("List index out of bounds (7)"), "List index out of bounds (7)");
    EXPECT_EQ(ErrorBoxText(""), "");
}

TEST_F(CalculateCommandTest, AMissingRegistryIsReported) {
    // Even "1", which names no variable or function, is refused when either registry is missing.
    engine.SetCVF(TCVFManager{nullptr, &engine.GlobalVariables});
    EXPECT_EQ(Outcome("1"), ErrorLine(msg::NoFunctionManager));
    engine.SetCVF(TCVFManager{&engine.GlobalFunctions, nullptr});
    EXPECT_EQ(Outcome("1"), ErrorLine(msg::NoVariableManager));
    engine.ResetCVF();
}

// A calculation must leave the caller's rounding mode and exception flags as they were, also when
// it ends in an error such as 1/0 or underflows as 10^-5000 does.
TEST_F(CalculateCommandTest, TheFloatingPointEnvironmentIsKept) {
    const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        for (const char* expression : {"1/3", "exp(12000)", "1/0", "ln(0-1)", "5%0.5", "10^-5000"}) {
            std::fesetround(mode);
            // Just one flag is raised beforehand, so the check below catches both a flag that
            // leaks out of the calculation and one that is wiped by it.
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(FE_INEXACT);
            Outcome(expression);
            EXPECT_EQ(std::fegetround(), mode) << expression;
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT) << expression;
        }
    }
    // Mode and flags belong to the thread, not to the fixture, so they would otherwise reach the
    // tests that run later.
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace pelnix
