#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "CalculateOutcome.h"

namespace pelnix {
namespace {

using testing::TLists;

// What one engine is given: lists of its own, the same names defined
// otherwise on the other side, a separator of its own, a seed of its own.
struct TSide {
    TLists Lists;
    char Separator;
    std::uint32_t Seed;
};

const std::vector<std::string> Expressions = {
    "area(r)", "nest(r)+k", "twice(k)", "1/3", "random(1000)", "pyth(3,4)", "r/0", "deep(40)", "((r*2)-1)^2",
};

// Every expression, the given number of rounds, by one engine.
std::vector<std::string> Outcomes(const TSide& side, int rounds) {
    TEngine engine;
    engine.DecimalSeparator = side.Separator;
    engine.Random.SetSeed(side.Seed);
    std::vector<std::string> outcomes;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& expression : Expressions)
            outcomes.push_back(testing::Outcome(engine, expression, side.Lists));
    }
    return outcomes;
}

// A function name ending in a letter: the prefix and i in letters.
std::string LetterName(const std::string& prefix, int i) {
    std::string name = prefix;
    do {
        name += static_cast<char>('a' + i % 26);
        i /= 26;
    } while (i > 0);
    return name;
}

// deep(n) goes down a chain of 60 nested calls, each adding step, so that
// calls of one side run while the other side's do.
std::vector<std::string> WithDeep(std::vector<std::string> functions, const std::string& step) {
    constexpr int length = 60;
    functions.push_back("deep(n) = " + LetterName("down", 0) + "(n)");
    for (int i = 0; i + 1 < length; ++i)
        functions.push_back(LetterName("down", i) + "(n) = " + LetterName("down", i + 1) + "(n)+" + step);
    functions.push_back(LetterName("down", length - 1) + "(n) = n");
    return functions;
}

TEST(EngineThreadsTest, TwoCalculationsAtOnceGiveWhatEachGivesAlone) {
    const TSide point{{{"r=2", "k=0.5"},
                       WithDeep({"area(r) = 3.14159265358979*r^2", "twice(x) = x*2", "nest(n) = twice(twice(n))"},
                                "1")},
                      '.',
                      7};
    const TSide comma{{{"r=3", "k=0,25"},
                       WithDeep({"area(r) = 3*r", "twice(x) = x+x+x", "nest(n) = twice(n)-1",
                                 "pyth(x,y) = (x^2+y^2)^0,5"},
                                "n")},
                      ',',
                      11};
    constexpr int rounds = 200;
    const std::vector<std::string> pointAlone = Outcomes(point, rounds);
    const std::vector<std::string> commaAlone = Outcomes(comma, rounds);
    ASSERT_NE(pointAlone, commaAlone);
    EXPECT_EQ(commaAlone[3], "0,333333333333333");
    EXPECT_EQ(pointAlone[3], "0.333333333333333");

    // Both start together and calculate side by side.
    std::latch start(2);
    std::vector<std::string> pointTogether;
    std::vector<std::string> commaTogether;
    std::thread pointThread([&] {
        start.arrive_and_wait();
        pointTogether = Outcomes(point, rounds);
    });
    std::thread commaThread([&] {
        start.arrive_and_wait();
        commaTogether = Outcomes(comma, rounds);
    });
    pointThread.join();
    commaThread.join();
    EXPECT_EQ(pointTogether, pointAlone);
    EXPECT_EQ(commaTogether, commaAlone);
}

}  // namespace
}  // namespace pelnix
