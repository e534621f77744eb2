// The command line of pelnix-eval.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelnix::cli {

struct TEvalOptions {
    bool Empty = false;  // start without the window's initial lists
    std::vector<std::string> ListFiles;  // read before the lines of --var and --func
    std::vector<std::string> VariableLines;
    std::vector<std::string> FunctionLines;
    std::optional<char> DecimalSeparator;
    std::optional<std::uint32_t> Seed;
    bool Help = false;
    bool Version = false;
    std::vector<std::string> Expressions;  // none: read standard input
};

// A command line that cannot be run; what() says why.
struct TUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEvalOptions ParseOptions(int argc, char** argv);

// The --seed value: any decimal integer, taken modulo 2^32.
std::optional<std::uint32_t> ParseSeed(const std::string& text);

extern const std::string UsageText;

}  // namespace pelnix::cli
