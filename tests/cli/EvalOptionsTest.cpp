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

// A list file holds one line a line, so a line given on the command line may
// not hold a line break: :save would write it as two lines that do not read
// back. The first row is the command line of a fuzz input that found it.
TEST(EvalOptionsTest, AListLineWithALineBreakIsRefusedByItsOption) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const std::vector<TCase> rows = {
        {{"pelnix-eval", "--seed", "042", "--var", "k=(.14\narea(r)\n:funcs\n:x\n--empty"},
         "--var takes a single list line, without a line break, not 'k=(.14\\narea(r)\\n:funcs\\n:x\\n--empty'"},
        {{"pelnix-eval", "--func", "f(x) = x\n", "1"},
         "--func takes a single list line, without a line break, not 'f(x) = x\\n'"},
        {{"pelnix-eval", "--var=\nr=2"}, "--var takes a single list line, without a line break, not '\\nr=2'"},
    };
    for (const TCase& row : rows) {
        try {
            Parse(row.Arguments);
            ADD_FAILURE() << row.Message;
        } catch (const TUsageError& error) {
            EXPECT_EQ(std::string(error.what()), row.Message);
        }
    }
}

}  // namespace
}  // namespace pelnix::cli
