/*
 * Checks how texts with parentheses are evaluated, from the reduced text up to the final outcome.
 * The reduction replaces a group or call by its value as number text, so that flat evaluation can
 * deal with what remains. Some tests call the reduction or TExpression directly in the fixture's
 * engine, while the tables of whole evaluations go through Calculate with variable and function
 * lists. The last part reduces the same texts a second time with a slow, literal routine, and the
 * two must agree in the text reached or in the class and message of the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "CalculateOutcome.h"
#include "Expression.h"
#include "UserFunctions.h"

namespace pelnix {
namespace {

using testing::ErrorLine;
using testing::ExpectOutcomes;
using testing::Outcome;
using testing::TCase;
using testing::TLists;

const std::string Illegal = ErrorLine(msg::IllegalExpression);
const std::string Unpaired = ErrorLine(msg::UnpairedParentheses);

// Adds access to the bare reduction, so a test can look at the text between the groups and the
// final value instead of at the value alone.
class ExpressionTest : public testing::EngineTest {
protected:
    std::string Reduced(const std::string& text) {
        // The result is copied into a string of its own while the local buffer handed to the
        // reduction still exists.
        TReducedText reduced;
        return std::string(ReduceParentheses(Scope(), text, reduced));
    }
};

TEST_F(ExpressionTest, ANewExpressionIsEmptyAndHoldsNoValue) {
    const TExpression expression;
    EXPECT_EQ(expression.Text, "");
    // A NaN is unequal even to itself, so this has to be asked with IsNaN and not compared.
    EXPECT_TRUE(IsNaN(expression.Value));
}

TEST_F(ExpressionTest, AFailedEvaluationKeepsTheValueAndTheText) {
    TExpression expression;
    expression.Text = "1/0";
    EXPECT_THROW(expression.Evaluate(Scope()), EArithmeticError);
    EXPECT_TRUE(IsNaN(expression.Value));

    // A success in between gives the second failure something to preserve: Value must still be 14
    // after it, neither NaN again nor the value of some part worked out before the fault.
    expression.Text = "2*(3+4)";
    expression.Evaluate(Scope());
    EXPECT_EQ(expression.Value, 14);
    EXPECT_EQ(expression.Text, "2*(3+4)");

    expression.Text = "2*(3/0)";
    EXPECT_THROW(expression.Evaluate(Scope()), EArithmeticError);
    EXPECT_EQ(expression.Value, 14);
    EXPECT_EQ(expression.Text, "2*(3/0)");
}

// ---- The reduced text ---------------------------------------------------------------

struct TReduction {
    std::string Text;
    std::string Reduced;
};

TEST_F(ExpressionTest, GroupsAreReplacedByTheirValuesAsNumberText) {
    // Reduced does not go through Calculate and its lists, so the functions are put into the
    // engine by hand.
    engine.AddFunction("pyth(x,y)=(x^2+y^2)^.5");
    engine.AddFunction("child_count(a,b)=a*b");
    // A negative value gets "0+" in front where an operand begins: at the start of the text, or
    // after "(", "," or "#". Without it "(0-3)^2" would become "-3^2", which is read as 0-3^2 and
    // gives -9; "0+-3^2" keeps the sign in the operand and gives 9. After an operator, as in
    // "2*-3", the sign is already read that way and nothing is added.
    const std::vector<TReduction> rows = {
        {"1 + 2 ", "1 + 2 "},            // no parentheses: unchanged, no checks
        {"sin(cos(0))", "0.841470984807897"},
        {"2*(0-3)", "2*-3"},
        {"2-(0-3)", "2--3"},
        {"1+(0-3)^2", "1+-3^2"},
        {"(0-3)^2", "0+-3^2"},
        {"( (0-3)^2 )", "9"},
        {"  (0-3)", "  0+-3"},
        {"pyth(4,(0-3)^2)", "9.8488578017961"},
        {"child_count(2#(0-3))", "0+-6"},
        {"3*(1/3)", "3*0.333333333333333"},
        {"(10^20)*2", "1E20*2"},
        {"(1E-5)*2", "1E-5*2"},
        {"((((7))))", "7"},
        {"(1+2) * (3+4)", "3 * 7"},
    };
    for (const TReduction& row : rows) {
        EXPECT_EQ(Reduced(row.Text), row.Reduced) << "text: " << row.Text;
    }
}

// ---- Whole evaluations --------------------------------------------------------------

TEST_F(ExpressionTest, NestedGroupsAndCalls) {
    // A group's value passes through 15-digit text, which costs precision: "3*(1/3)" becomes
    // 3*0.333333333333333 and gives 0.999999999999999, while "3*1/3" has no group, works out 3/3
    // and gives 1. The user functions come from the start lines that TLists holds by default.
    ExpectOutcomes({
        {"sin(cos(0))", "0.841470984807897"},
        {"((1+2)*(3+4))-1", "20"},
        {"2*(0-3)", "-6"},
        {"3*(1/3)", "0.999999999999999"},
        {"3*1/3", "1"},
        {"(10^20)*2", "2E20"},
        {"1E-5*2", "2E-5"},
        {"abs(0-2)*sgn(0-5)", "-2"},
        {"pyth(pyth(3,4),12)", "13"},
    });
}

TEST_F(ExpressionTest, ANegativeGroupValueKeepsItsSignWhereAnOperandBegins) {
    ExpectOutcomes({
        {"(0-3)^2", "9"},
        {"((0-3)^2)", "9"},
        {"( (0-3)^2 )", "9"},
        {"(0-3)", "-3"},
        {"pyth(4,(0-3)^2)", "9.8488578017961"},
        {"child_count(2,(0-3)^2)", "18"},
        {"child_count(2#(0-3)^2)", "18"},
        // Elsewhere the value is written as before and its sign read by the operator rules.
        {"2*(0-3)", "-6"},
        {"2-(0-3)", "5"},
        {"1+(0-3)^2", "10"},
        {"0-(0-3)^2", "-9"},
    });
}

TEST_F(ExpressionTest, AGroupIsNeverGluedToANeighbouringOperand) {
    // Joining the texts would otherwise build new numbers without notice: "2(3)" would read as 23
    // and "(2)e5" as 2e5. A digit belongs to a function name only with a name character directly
    // to its left, so "x1y(2)" is a call, but "ab12c(1)" yields the name "c" behind the
    // number-like end of "ab12".
    TLists lists;
    lists.Variables.push_back("x=3");
    lists.Functions.push_back("x1y(a) = a*10");
    lists.Functions.push_back("outer(a) = a+1");
    ExpectOutcomes(
        {
            {"2(3)", Illegal},
            {"2(0-3)", Illegal},
            {"(1)(2)", Illegal},
            {"(2)3", Illegal},
            {"(2)e5", Illegal},
            {"(2).5", Illegal},
            {"2 (3)", Illegal},
            {"(2) (3)", Illegal},
            {"x (2)", Illegal},
            {"sin (1)", Illegal},
            {"2sin(0)", Illegal},
            {"2.sin(0)", Illegal},
            {"ab12c(1)", Illegal},
            {"log2(8)", Illegal},
            // Checked before the lookup and before the group is evaluated.
            {"foo(1)2", Illegal},
            {"(1/0)2", Illegal},
            // Calls and operators around groups are unchanged.
            {"sin(0)", "0"},
            {"x1y(2)", "20"},
            {"outer(5)", "6"},
            {"x*(2)", "6"},
            {"(2) + (3)", "5"},
            {"2 +(3)", "5"},
        },
        lists);
}

TEST_F(ExpressionTest, ParenthesisFaults) {
    // A ")" without a "(" before it closes a group that began at the start of the text. So
    // "1)+(2", whose counts are equal, first becomes "1+(2", and the counts then differ; in
    // "1/0)+(2" that first group is evaluated and its division fails before the counts are taken
    // again.
    ExpectOutcomes({
        {"(()", Illegal},   // "()" is reported before the unequal counts
        {"( )", Illegal},
        {"sin()", Illegal},
        {")(", Illegal},    // the empty group in front of the ")"
        {"1)+(2", Unpaired},
        {"1/0)+(2", ErrorLine(msg::DivisorIsZero)},  // the group fails first
        {"((1)", Unpaired},
        {"(1))", Unpaired},
        {"(1) )+(", Unpaired},
        {"", Illegal},
        {"   ", Illegal},
    });
}

TEST_F(ExpressionTest, NamesInFrontOfGroups) {
    // A user function is looked up before its argument is evaluated, so "foo(1/0)" reports the
    // missing name and not the zero divisor. A built-in takes its whole group as one expression,
    // which makes "1,2" a single operand that is no number.
    TLists lists;
    lists.Functions.push_back("Sin(x) = x*100");
    lists.Functions.push_back("sin(x) = x*100");
    lists.Functions.push_back("_(x) = x+1");
    ExpectOutcomes(
        {
            {"Sin(1)", "100"},                    // names are case-sensitive
            {"sin(0)", "0"},                      // a built-in name always means the built-in
            {"_(1)", "2"},
            {"foo(1/0)", ErrorLine(msg::FunctionNotFound, "foo")},
            {"sin(1,2)", ErrorLine(msg::NotAFloat, "1,2")},
        },
        lists);
}

// An unfinished exponent fails in the group itself, so no group value is a NaN.
TEST_F(ExpressionTest, UnfinishedExponentsInsideGroups) {
    TLists lists;
    lists.Variables.push_back("x=3");
    // The last row is the counterpart with a finished exponent: x+2e3 is 3+2000, and twice 2003 is
    // 4006.
    ExpectOutcomes({{"(x+2e)*2", Illegal}, {"sin(x+2e)", Illegal}, {"trunc(x+2e)", Illegal}, {"(x+2e3)*2", "4006"}},
                   lists);
}

// Deep nesting and many siblings are reduced in one pass, without recursion.
TEST_F(ExpressionTest, DeepNestingAndManySiblings) {
    // At these sizes, searching the whole text again for each group would take time growing with
    // the square of the length, and a recursive reduction would use stack for every level.
    const int depth = 100000;
    EXPECT_EQ(Outcome(std::string(depth, '(') + "1" + std::string(depth, ')')), "1");

    std::string siblings = "(1+1)";
    for (int i = 1; i < 1000000; ++i) siblings += "+(1+1)";
    EXPECT_EQ(Outcome(siblings), "2000000");
}

// ---- The one-pass reduction against a literal one-group-per-pass reading ----

bool IsNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Leaves out "_", unlike IsNameChar. In "_ (2)" the "_" therefore does not count as an operand
// next to the group, and the text reduces to "_ 2".
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)); }
// The cast matters in all three helpers: the <cctype> functions are undefined for negative values,
// which a plain char of 128 or more can be.
bool IsDigitOrDot(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// Replaces one innermost group per round and starts over on the new text, with the checks repeated
// each time. Their order decides which of several faults is reported, and the comparison covers
// that too, so it must not be changed on its own.
std::string ReduceByPasses(TEngine& engine, std::string text) {
    for (;;) {
        if (text.find_first_of("()") == std::string::npos) return text;
        // Tested before the counts, so "(()" is an illegal expression and not an unpaired one.
        if (text.find("()") != std::string::npos) throw EUnexpectedExpression(msg::IllegalExpression);
        if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')')) {
            throw EParsingError(msg::UnpairedParentheses);
        }
        // 1-based positions as the reduction counts them.
        const int c = static_cast<int>(text.find(')')) + 1;
        // The last "(" before the first ")" encloses a text without further parentheses. If there
        // is none, o is 0 and the group runs from the start: "1)+(2" gives c = 2, o = 0, the inner
        // text "1" and the rest "+(2".
        const std::size_t lastOpen = text.rfind('(', c - 1);
        const int o = lastOpen == std::string::npos ? 0 : static_cast<int>(lastOpen) + 1;
        const std::string inner = text.substr(o, c - o - 1);
        const std::string after = text.substr(c);
        std::string name;
        if (o >= 2 && IsNameChar(text[o - 2])) {
            for (int j = o - 1; j >= 1; --j) {
                const char ch = text[j - 1];
                // Walking left from "x1y(", "y" is a name character, "1" is taken because "x"
                // precedes it, then "x". From "ab12c(", "2" is preceded by "1", so the walk stops
                // with the name "c".
                const bool taken = IsNameChar(ch) || (IsDigitOrDot(ch) && j >= 2 && IsNameChar(text[j - 2]));
                if (!taken) break;
                name.insert(name.begin(), ch);
            }
        }
        const std::string before = o <= 1 ? "" : text.substr(0, o - 1 - name.size());

        // Both neighbours are checked before the name is looked up or the group evaluated, which
        // is why "(1/0)2" is illegal and not a division by zero.
        const std::size_t next = after.find_first_not_of(' ');
        if (next != std::string::npos &&
            (IsDigitOrDot(after[next]) || IsLetter(after[next]) || after[next] == '(')) {
            throw EUnexpectedExpression(msg::IllegalExpression);
        }
        const std::size_t last = before.find_last_not_of(' ');
        // A letter counts as a neighbour only if the group has no function name, as in "x (2)"; a
        // digit or dot is refused in front of a name too, as in "2sin(0)".
        if (last != std::string::npos &&
            (IsDigitOrDot(before[last]) || (name.empty() && IsLetter(before[last])))) {
            throw EUnexpectedExpression(msg::IllegalExpression);
        }

        Extended value;
        if (name.empty() || IsBuiltinFunction(name)) {
            TExpression group;
            group.Text = inner;
            group.Evaluate(EngineScope(engine));
            value = name.empty() ? group.Value : CallBuiltinFunction(name, group.Value, engine.Random);
        } else {
            std::string definition;
            // Comes before the evaluation of the argument, so an unknown name wins over a fault
            // inside the parentheses.
            engine.FunctionDefinition(name, definition);
            const std::string callText = name + "(" + inner + ")";
            TFunction call{.CallText = callText, .Definition = definition};
            EvaluateFunction(EngineScope(engine), call);
            value = call.Value;
        }
        // Blanks are skipped in finding the last character, so "  (0-3)" also counts as the start
        // of an operand and becomes "  0+-3".
        const bool operandStart = last == std::string::npos || before[last] == '(' ||
                                  before[last] == ',' || before[last] == '#';
        text = before + (value < 0 && operandStart ? "0+" : "") + NumberToText(value) + after;
    }
}

// Gives success and failure one comparable form. The class name is part of it, so two errors with
// the same message but different classes do not pass as equal.
template <typename Reduce>
std::string ReductionOutcome(Reduce reduce, const std::string& text) {
    try {
        return reduce(text);
    } catch (const Exception& error) {
        return std::string("error ") + typeid(error).name() + ": " + error.Message;
    }
}

TEST_F(ExpressionTest, OnePassReductionAgreesWithPassByPassReduction) {
    engine.AddVariable("x", 3);
    engine.AddFunction("pyth(x,y)=(x^2+y^2)^.5");
    engine.AddFunction("x1y(a)=a*10");
    engine.AddFunction("neg(a)=0-a");
    std::vector<std::string> texts = {
        "1+2", "((1+2)*(3-4))", "sin(cos(0))", "2*(0-3)", "(0-3)^2", "((0-3)^2)",
        "pyth(4,(0-3)^2)", "1)+(2", ")(", "(()", "(1))(", "2(3)", "(1)(2)", "x (2)",
        "ab12c(1)", "x1y(2)", "sin (1)", "  (  (1)  )  ", "(1,2)", "pyth(#(0-1),2)",
        "3-(0-2)", "(1) + 2", "((1)", "(1))", "a)b(c", "x1y(neg(2))", "neg(neg(neg(1)))",
        "pyth(3,(4))", "_ (2)", "1)+2", "1 ) + ( 2", "(1e300*1e300)", "(1/0)+(", "foo((1))",
        "neg((1)+(2))*(neg(1))", "((neg(x)))^2", "round((0-2.5))", "2^(0-1)", "( 0-1 )*( 0-1 )",
        "(x)(", "(x)x", "x.(1)", "(1)(", "1#(0-1)", "(#(0-1))",
    };
    // Longer than the short texts held without heap memory, and nested deeper.
    std::string calls;
    // The repeated piece ends in "*", which is why a "1" is added when the text is stored.
    for (int i = 0; i < 40; ++i) calls += "pyth(3,(0-4))+neg(1/3)*";
    texts.push_back(calls + "1");
    texts.push_back(std::string(40, '(') + "0-2" + std::string(40, ')') + "*(x)");
    // Two "(" against one ")": both reductions have to report the unequal counts across the long
    // runs of blanks.
    texts.push_back(std::string(300, ' ') + "(1)" + std::string(300, ' ') + "+(2");
    for (const std::string& text : texts) {
        EXPECT_EQ(ReductionOutcome([&](const std::string& t) { return Reduced(t); }, text),
                  ReductionOutcome([&](const std::string& t) { return ReduceByPasses(engine, t); }, text))
            << "text: " << text;
    }
}

}  // namespace
}  // namespace pelnix
