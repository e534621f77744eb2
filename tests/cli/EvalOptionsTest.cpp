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

// getopt_long tells a missing value from an unwanted one differently in
// glibc and MinGW; the message names the right fault in both.
TEST(EvalOptionsTest, AMissingValueAndAnUnwantedOneAreToldApart) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"pelnix-eval", "--empty=1", "1"}, "option '--empty=1' takes no value"},
        {{"pelnix-eval", "--help=yes"}, "option '--help=yes' takes no value"},
        {{"pelnix-eval", "--var"}, "option '--var' needs a value"},
        {{"pelnix-eval", "1", "--seed"}, "option '--seed' needs a value"},
    };
    for (const auto& [arguments, message] : rows) {
        try {
            Parse(arguments);
            ADD_FAILURE() << arguments[1] << " was taken";
        } catch (const TUsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace pelnix::cli
