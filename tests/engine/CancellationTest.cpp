#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CalculateOutcome.h"
#include "UserFunctions.h"

namespace pelnix {
namespace {

using testing::ErrorLine;
using testing::Outcome;
using testing::TLists;

// A function name must end in a letter: the i-th of a chain is the prefix
// and i in letters.
std::string ChainName(const std::string& prefix, int i) {
    std::string name = prefix;
    for (; i > 0; i /= 26) name += static_cast<char>('a' + i % 26);
    return name;
}

// Each link calls the next, through the body made by link(next call); the
// last one gives x.
std::vector<std::string> Chain(const std::string& prefix, int length, auto link) {
    std::vector<std::string> lines;
    for (int i = 1; i < length; ++i)
        lines.push_back(ChainName(prefix, i) + "(x) = " + link(ChainName(prefix, i + 1) + "(x)"));
    lines.push_back(ChainName(prefix, length) + "(x) = x");
    return lines;
}

// Thirty functions, each calling the next twice: 2^29 calls, hours of work.
TLists DoublingChain() {
    TLists lists;
    lists.Functions = Chain("f", 30, [](const std::string& call) { return call + "+" + call; });
    lists.Functions.push_back("bad(x) = x/0");
    lists.Functions.push_back("pyth(x,y) = (x^2+y^2)^.5");
    return lists;
}

// The outcome of one Calculate, a cancelled one told apart from any error.
std::string OutcomeOrCancelled(TEngine& engine, const std::string& expression, const TLists& lists) {
    try {
        return Calculate(engine, lists.Variables, lists.Functions, expression);
    } catch (const ECancelled&) {
        return "cancelled";
    } catch (const Exception& error) {
        return "error: " + ErrorBoxText(error.Message);
    }
}

// Fixture: no request or step limit left behind for the next test.
class CancellationTest : public testing::EngineTest {
protected:
    void TearDown() override {
        engine.Stops.ClearCancelRequest();
        engine.Stops.LiftStepLimit();
    }
};

// A request made before the calculation stops it at its first step of each kind.
TEST_F(CancellationTest, EachKindOfStepLooksAtTheRequest) {
    std::string longFlat = "1";
    for (int i = 0; i < 10000; ++i) longFlat += "+1";
    const struct {
        std::string expression;
        TLists lists;
        std::string value;
    } cases[] = {
        {"pyth(3,4)", TLists{{}, {"pyth(x,y) = (x^2+y^2)^.5"}}, "5"},  // a user call (and a list line)
        {"(2)*3", TLists{{}, {}}, "6"},                                // a group
        {longFlat, TLists{{}, {}}, "10001"},                           // a stretch of a flat text
        {"x", TLists{{"x=4"}, {}}, "4"},                               // a list line
    };
    for (const auto& row : cases) {
        engine.Stops.RequestCancel();
        EXPECT_EQ(OutcomeOrCancelled(engine, row.expression, row.lists), "cancelled") << row.expression.substr(0, 20);
        engine.Stops.ClearCancelRequest();
        EXPECT_EQ(OutcomeOrCancelled(engine, row.expression, row.lists), row.value) << row.expression.substr(0, 20);
    }
}

// A calculation given the steps it takes gives its value; one step fewer
// stops it, as does every step after, until the limit is lifted.
TEST_F(CancellationTest, AStepLimitStopsAtTheStepPastTheLast) {
    const struct {
        std::string expression;
        TLists lists;
        std::uint64_t steps;
        std::string value;
    } cases[] = {
        {"1+2", TLists{{}, {}}, 0, "3"},                                   // no step at all
        {"((2)*3)", TLists{{}, {}}, 2, "6"},                               // two groups
        {"x", TLists{{"x=4", "y=5"}, {}}, 2, "4"},                         // two list lines
        {"pyth(3,4)", TLists{{}, {"pyth(x,y) = (x^2+y^2)^.5"}}, 4, "5"},  // line, group, call, group
        {"f(1)", TLists{{}, {"f(x) = g(x)+g(x)", "g(x) = x"}}, 8, "2"},  // 2 lines, 3 groups, 3 calls
    };
    for (const auto& row : cases) {
        engine.Stops.LimitSteps(row.steps);
        EXPECT_EQ(OutcomeOrCancelled(engine, row.expression, row.lists), row.value) << row.expression;
        engine.Stops.LimitSteps(row.steps);
        EXPECT_EQ(OutcomeOrCancelled(engine, row.expression + "+(1)", row.lists), "cancelled") << row.expression;
        EXPECT_EQ(OutcomeOrCancelled(engine, "(1)", row.lists), "cancelled") << row.expression;
        engine.Stops.LiftStepLimit();
        EXPECT_EQ(OutcomeOrCancelled(engine, row.expression, row.lists), row.value) << row.expression;
    }
}

// Each engine calculates within its own budget: a budget set on one neither
// frees nor stops a calculation of another, while the two run on two
// threads and their budgets overlap.
TEST_F(CancellationTest, EachEngineCalculatesWithinItsOwnBudget) {
    const TLists lists{{}, {}};
    TEngine firstEngine;
    TEngine secondEngine;
    std::promise<void> firstBudgetSet;
    std::promise<void> secondDone;
    std::vector<std::string> first;
    std::vector<std::string> second;

    std::thread firstThread([&] {
        firstEngine.Stops.LimitSteps(2);
        firstBudgetSet.set_value();
        secondDone.get_future().wait();
        first.push_back(OutcomeOrCancelled(firstEngine, "((2)*3)", lists));  // its two steps
        first.push_back(OutcomeOrCancelled(firstEngine, "(1)", lists));      // one past them
    });
    std::thread secondThread([&] {
        firstBudgetSet.get_future().wait();
        secondEngine.Stops.LimitSteps(100);
        second.push_back(OutcomeOrCancelled(secondEngine, "((2)*3)+(1)", lists));  // three steps of its hundred
        secondEngine.Stops.LimitSteps(0);
        second.push_back(OutcomeOrCancelled(secondEngine, "(1)", lists));
        secondDone.set_value();
    });
    firstThread.join();
    secondThread.join();

    EXPECT_EQ(first, (std::vector<std::string>{"6", "cancelled"}));
    EXPECT_EQ(second, (std::vector<std::string>{"7", "cancelled"}));
    // The fixture's engine never had a budget.
    EXPECT_EQ(OutcomeOrCancelled(engine, "((2)*3)+(1)", lists), "7");
}

// Cancelled from another thread in the middle of hours of calls, the engine
// is left as after any failure: the default context in force, the registries
// as refilled, the random draws made so far kept, the floating-point state
// as found, and no call counted as still running.
TEST_F(CancellationTest, ADoublingChainStopsAndLeavesTheStateOfAFailure) {
    const TLists lists = DoublingChain();
    std::feclearexcept(FE_ALL_EXCEPT);
    const int roundingMode = std::fegetround();

    engine.Random.SetSeed(7);
    EXPECT_EQ(OutcomeOrCancelled(engine, "random(1000)+bad(1)", lists), ErrorLine(msg::DivisorIsZero));
    const std::uint32_t seedAfterFailure = engine.Random.Seed();

    engine.Random.SetSeed(7);
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        engine.Stops.RequestCancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = OutcomeOrCancelled(engine, "random(1000)+" + ChainName("f", 1) + "(1)", lists);
    const auto stopped = std::chrono::steady_clock::now();
    canceller.join();
    engine.Stops.ClearCancelRequest();

    EXPECT_EQ(outcome, "cancelled");
    // Generous: the request is seen within microseconds; this only tells a
    // stop from a chain run to its end.
    EXPECT_LT(stopped - start, std::chrono::seconds(60));
    EXPECT_EQ(engine.Random.Seed(), seedAfterFailure);
    const TCVFManager active = engine.GetCVF();
    EXPECT_EQ(active.Functions, &engine.GlobalFunctions);
    EXPECT_EQ(active.Variables, &engine.GlobalVariables);
    EXPECT_EQ(engine.CallMemory.RunningCalls, 0);
    EXPECT_EQ(engine.GlobalFunctions.Count(), static_cast<int>(lists.Functions.size()));
    EXPECT_EQ(engine.GlobalVariables.Count(), static_cast<int>(lists.Variables.size()));
    EXPECT_EQ(std::fegetround(), roundingMode);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    // The engine works on as before, 256 nested calls included.
    TLists deep = lists;
    const std::vector<std::string> nested =
        Chain("link", MaxNestedCalls, [](const std::string& call) { return "(" + call + "+1)"; });
    deep.Functions.insert(deep.Functions.end(), nested.begin(), nested.end());
    EXPECT_EQ(Outcome(ChainName("f", 25) + "(1)+pyth(3,4)", deep), "37");
    EXPECT_EQ(Outcome(ChainName("link", 1) + "(0)", deep), std::to_string(MaxNestedCalls - 1));
}

}  // namespace
}  // namespace pelnix
