#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalculateOutcome.h"
#include "Expression.h"
#include "UserFunctions.h"
#include "ExtendedTesting.h"

namespace pelnix {
namespace {

using testing::ErrorLine;
using testing::ExpectOutcomes;
using testing::Outcome;
using testing::TLists;

const std::string Illegal = ErrorLine(msg::IllegalExpression);
const std::string TooDeep = ErrorLine(msg::CallsNestedTooDeep);

std::string NotFound(std::string_view name) { return ErrorLine(msg::VariableNotFound, name); }
std::string OutOfBounds(std::string_view index) { return ErrorLine(msg::ListIndexOutOfBounds, index); }

TLists WithLines(std::vector<std::string> variables, std::vector<std::string> functions) {
    TLists lists;
    lists.Variables.insert(lists.Variables.end(), variables.begin(), variables.end());
    lists.Functions.insert(lists.Functions.end(), functions.begin(), functions.end());
    return lists;
}

class UserFunctionsTest : public testing::EngineTest {};

TEST_F(UserFunctionsTest, ThePrefilledFunctions) {
    ExpectOutcomes({
        {"pyth(3,4)", "5"},
        {"child_count(2,3)", "6"},
        {"reci(4)", "0.25"},
        {"pyth(pyth(3,4),12)", "13"},
        {"3*reci(3)", "0.999999999999999"},
        {"reci(1,2)", OutOfBounds("1")},
        {"pyth(3,,4)", "5"},
        {"pyth(3;4)", ErrorLine(msg::IllegalCharacters)},
    });
}

TEST_F(UserFunctionsTest, ArgumentBinding) {
    const TLists lists = WithLines({"y=7", "x=3"}, {"f(a,b) = a*10+b", "sub(x#y) = x-y", "dup(x,x) = x",
                                            "lead(1x) = x", "tail(x1) = x1", "none() = 1", "k=7",
                                            "twice(x) = x*2"});
    ExpectOutcomes(
        {
            {"pyth(3)", NotFound("y")},  // unbound, even with a global y
            {"pyth(,3)", NotFound("y")},
            {"f(1#2)", "12"},
            {"f(#1,,2#)", "12"},
            {"sub(5,3)", "2"},
            {"dup(1,2)", "1"},
            {"lead(4)", "4"},
            {"tail(4)", "4"},
            {"none( )", "1"},
            {"none(1)", OutOfBounds("0")},
            {"k( )", "7"},
            {"k(1)", OutOfBounds("0")},
            {"none()", Illegal},
            {"twice(g)", "19.6"},
            {"twice(x+2e)", Illegal},
        },
        lists);
}

TEST_F(UserFunctionsTest, NameResolutionInBodies) {
    const TLists lists = WithLines({}, {"hide(g) = g*2", "outer(a) = inner(1)", "inner(b) = a+b"});
    ExpectOutcomes({{"hide(3)", "6"}, {"outer(5)", "6"}, {"inner(1)", ErrorLine(msg::VariableNotFound, "a")}},
                   lists);
    ExpectOutcomes({{"outer(5)", "6"}, {"inner(1)", "101"}},
                   WithLines({"a=100"}, {"outer(a) = inner(1)", "inner(b) = a+b"}));
}

TEST_F(UserFunctionsTest, FaultyDefinitions) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz";
    const TLists lists = WithLines({}, {"nobody(x)", "two(x) = x=1", "empty(x) =  ", "long(" + longName + ") = " + longName});
    ExpectOutcomes(
        {
            {"nobody(1)", Illegal},
            {"two(1)", ErrorLine(msg::IllegalCharacters)},
            {"empty(1)", Illegal},
            {"long(1)", NotFound(longName)},
            {"missing(1)", ErrorLine(msg::FunctionNotFound, "missing")},
        },
        lists);
}

// A call made while 256 calls are running fails instead of exhausting the stack.
TEST_F(UserFunctionsTest, RunawayRecursionStops) {
    const TLists lists = WithLines({}, {"self(x) = self(x)", "ping(x) = pong(x)", "pong(x) = ping(x)",
                                        "deep(x) = 1+deep(((x)))", "grow(x) = grow(x+1)"});
    ExpectOutcomes({{"self(1)", TooDeep},
                    {"ping(1)", TooDeep},
                    {"deep(1)", TooDeep},
                    {"grow(1)", TooDeep},
                    {"pyth(3,4)", "5"}},
                   lists);
}

TEST_F(UserFunctionsTest, TwoHundredFiftySixCallsMayRunAtOnce) {
    // A name must end in a letter: the i-th link is "link" and i in letters.
    auto link = [](int i) {
        std::string name = "link";
        for (; i > 0; i /= 26) name += static_cast<char>('a' + i % 26);
        return name;
    };
    // Each link adds 1 around a call of the next, inside a group of its own.
    auto chain = [&](int length) {
        TLists lists;
        for (int i = 1; i < length; ++i) lists.Functions.push_back(link(i) + "(x) = (" + link(i + 1) + "(x)+1)");
        lists.Functions.push_back(link(length) + "(x) = x");
        return lists;
    };
    EXPECT_EQ(Outcome(link(1) + "(0)", chain(MaxNestedCalls)), std::to_string(MaxNestedCalls - 1));
    EXPECT_EQ(Outcome(link(1) + "(0)", chain(MaxNestedCalls + 1)), TooDeep);
}

// Calls side by side, inside one another and after a failed one each bind
// their own parameters and see nothing of another call's.
TEST_F(UserFunctionsTest, EachCallSeesOnlyItsOwnBinding) {
    const TLists lists = WithLines({}, {"two(a,b) = a*10+b", "one(c) = c", "bad(a) = a/0", "peek(x) = x+a",
                                        "nest(a) = one(a)+peek(1)"});
    ExpectOutcomes(
        {
            {"two(1,2)+one(5)+two(3,4)", "51"},
            {"two(one(1),two(2,3))", "33"},
            {"bad(1)", ErrorLine(msg::DivisorIsZero)},
            {"peek(1)", NotFound("a")},
            {"one(bad(2))", ErrorLine(msg::DivisorIsZero)},
            {"one(7)+peek(1)", NotFound("a")},
            {"nest(5)", "11"},  // the caller's a is seen inside
        },
        lists);
}

// A call evaluated on its own, as reduction hands it over: its value as
// number text or the error line.
std::string CallOutcome(TEngine& engine, const std::string& callText, const std::string& definition) {
    TFunction call;
    call.CallText = callText;
    call.Definition = definition;
    try {
        EvaluateFunction(EngineScope(engine), call);
        return NumberToText(call.Value);
    } catch (const Exception& error) {
        return ErrorLine(error.Message);
    }
}

// The arguments are checked first, then the body, then the parameters; each
// loses its blanks, and a text without "(" or "=" gives an empty part.
TEST_F(UserFunctionsTest, TheTextsOfACallAreCutAndCheckedInTheirOrder) {
    const std::string IllegalChars = ErrorLine(msg::IllegalCharacters);
    const struct {
        std::string callText;
        std::string definition;
        std::string expected;
    } rows[] = {
        {"f(1;2)", "f(x;y)= () ", IllegalChars},  // the arguments' fault
        {"f(1)", "f(x;y)= () ", Illegal},         // the body's
        {"f(1)", "f(x;y)=x", IllegalChars},       // the parameters'
        {"f( 1 2 )", "f( x )= x * 2", "24"},
        {"f(1)(2)", "f(x)=x=3", IllegalChars},    // the body is all after the first "="
        {"f(2)", "f(x)", Illegal},                // no "=": an empty body
        {"f", "f=7", "7"},                        // no "(": no arguments, no parameters
        {"f(1,2)", "f(x)=x", OutOfBounds("1")},
        {"f(,#)", "f(x)=x", NotFound("x")},
        {"f(3,4)", "f(x,y,)=x*y", "12"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CallOutcome(engine, row.callText, row.definition), row.expected)
            << row.callText << " with " << row.definition;
    }
}

// Definitions are prepared once and kept for the calls after; a call must
// answer the same whether its definition was kept, replaced meanwhile by
// others, or failed its checks before.
TEST_F(UserFunctionsTest, CallsAnswerAlikeEveryTimeTheirDefinitionComesAgain) {
    const struct {
        std::string callText;
        std::string definition;
    } calls[] = {
        {"f(3)", "f(x)=x*2"},    {"f(1)", "f(x;y)= () "}, {"g(2,5)", "g(a,b)=a^b"}, {"f(1)", "f(x;y)=x"},
        {"h(4)", "h(x)=x+x"},    {"f(1,2)", "f(x)=x"},    {"k(1)", "k(y)=y-1"},    {"m(1)", "m(y)=y-2"},
        {"n(1)", "n(y)=y-3"},    {"p(1)", "p(y)=y-4"},    {"q(1)", "q(y)=y-5"},    {"r(1)", "r(y)=y-6"},
        {"f(3)", "f(y)=y*2"},    {"f(2)", "f(x)"},        {"f", "f=7"},
    };
    std::vector<std::string> firstAnswers;
    for (const auto& call : calls) firstAnswers.push_back(CallOutcome(engine, call.callText, call.definition));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(calls); ++i) {
            EXPECT_EQ(CallOutcome(engine, calls[i].callText, calls[i].definition), firstAnswers[i])
                << calls[i].callText << " with " << calls[i].definition;
        }
    }
    EXPECT_EQ(firstAnswers[0], "6");
    EXPECT_EQ(firstAnswers[2], "32");
    EXPECT_EQ(firstAnswers[12], "6");
    // Bodies calling many other functions replace kept definitions while the
    // outer calls still run.
    TLists lists = WithLines({}, {"outer(x) = fna(x)+fnb(x)+fnc(x)+fnd(x)+fne(x)+fnf(x)+fng(x)+fnh(x)+fni(x)+x"});
    for (int i = 1; i <= 9; ++i) {
        const char letter = static_cast<char>('a' + i - 1);
        lists.Functions.push_back(std::string("fn") + letter + "(y) = y*" + std::to_string(i));
    }
    ExpectOutcomes({{"outer(1)", "46"}, {"outer(outer(1))+outer(2)", "2208"}}, lists);
}

// Fixture: the registries as a calculation left them, checked after a failing call.
class FailingCallTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine.AddVariable("pi", 3.5_x);
        engine.AddVariable("g", 9.8_x);
        engine.AddFunction("bad(x)=x/0");
        engine.AddFunction("wrap(x)=bad(x)+1");
        engine.AddFunction("self(x)=self(x)");
    }

    void ExpectRegistriesAsBefore() {
        const TCVFManager active = engine.GetCVF();
        EXPECT_EQ(active.Functions, &engine.GlobalFunctions);
        EXPECT_EQ(active.Variables, &engine.GlobalVariables);
        EXPECT_EQ(engine.CallMemory.RunningCalls, 0);
        ASSERT_EQ(engine.GlobalVariables.Count(), 2);
        EXPECT_EQ(engine.GlobalVariables.Items(0).Name, "pi");
        EXPECT_EQ(engine.GlobalVariables.Items(0).Value, 3.5_x);
        EXPECT_EQ(engine.GlobalVariables.Items(1).Name, "g");
        EXPECT_EQ(engine.GlobalFunctions.Count(), 3);
    }
};

TEST_F(FailingCallTest, ContextAndRegistriesAreRestored) {
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"bad(pi)", msg::DivisorIsZero},           // fails in the body
        {"wrap(g)", msg::DivisorIsZero},           // fails in a nested body
        {"bad(1/0)", msg::DivisorIsZero},          // fails in an argument
        {"bad(1,2)", FormatMessage(msg::ListIndexOutOfBounds, "1")},
        {"self(1)", msg::CallsNestedTooDeep},
    };
    for (const auto& [text, message] : calls) {
        TExpression expression;
        expression.Text = text;
        try {
            expression.Evaluate(Scope());
            ADD_FAILURE() << text << " did not fail";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message, message) << text;
        }
        ExpectRegistriesAsBefore();
    }
    TExpression after;
    after.Text = "pyth(3,4)+pi";
    engine.AddFunction("pyth(x,y)=(x^2+y^2)^.5");
    after.Evaluate(Scope());
    EXPECT_EQ(after.Value, 8.5_x);
}

TEST_F(FailingCallTest, TheCallKeepsItsValueUntilItSucceeds) {
    TFunction call;
    call.Definition = "bad(x)=x/0";
    call.CallText = "bad(1)";
    EXPECT_THROW(EvaluateFunction(Scope(), call), EArithmeticError);
    EXPECT_EQ(call.Value, 0);
    call.Definition = "half(x)=x/2";
    call.CallText = "half(pi)";
    EvaluateFunction(Scope(), call);
    EXPECT_EQ(call.Value, 1.75_x);
    ExpectRegistriesAsBefore();
}

}  // namespace
}  // namespace pelnix
