// The command line of pelnix-eval, parsed directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EvalOptions.h"

namespace pelnix::cli {
namespace {

TEvalOptions Parse(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return ParseOptions(static_cast<int>(arguments.size()), argv.data());
}

// A parse that stopped inside a cluster of short options leaves nothing of
// it behind for the next one, whose arguments are others.
TEST(EvalOptionsTest, EachParseStartsAfresh) {
    EXPECT_THROW(Parse({"pelnix-eval", "-xh"}), TUsageError);
    const TEvalOptions options = Parse({"pelnix-eval", "1+1"});
    EXPECT_FALSE(options.Help);
    EXPECT_EQ(options.Expressions, std::vector<std::string>{"1+1"});
}

}  // namespace
}  // namespace pelnix::cli
