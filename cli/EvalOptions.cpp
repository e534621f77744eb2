#include "EvalOptions.h"

#include <getopt.h>

#include <string_view>

#include "ConsoleKeys.h"
#include "Engine.h"
#include "ListLines.h"

namespace pelnix::cli {

const std::string UsageText = std::string(
    "Usage: pelnix-eval [OPTION]... [EXPRESSION]...\n"
    "Evaluates each EXPRESSION, or each line of standard input when there is none,\n"
    "with the lists of the calculator window, and prints one line per expression:\n"
    "its value, or \"error: \" and the reason.\n"
    "With no EXPRESSION on a terminal, it is an interactive calculator with line\n"
    "editing") + (*CompletionHelp ? ", completion" : "") + " and a history kept in " + HistoryPlaceText + ":\n"
    "a line with \"=\" defines a variable or a function, and :help tells more.\n"
    "\n"
    "  --empty                  start with empty variable and function lists\n"
    "  --lists FILE             append the list lines of FILE (name=value or\n"
    "                           name(parameters) = body, one a line; \"#\" comments)\n"
    "  --var LINE               append a variable line (name=value)\n"
    "  --func LINE              append a function line (name(parameters) = body)\n"
    "  --decimal-separator C    read and write numbers with C (default: the locale's)\n"
    "  --seed N                 start the random generator at N modulo 2^32\n"
    "  -h, --help               show this help and exit\n"
    "  -V, --version            show the version and exit\n"
    "  --                       end of options; the rest are expressions\n"
    "\n"
    "Exit status: 0 when every expression succeeded, 1 when any failed,\n"
    "2 for a usage error, 3 when standard input or output failed.\n";

namespace {

enum OptionCode { Empty = 1000, Lists, Var, Func, DecimalSeparator, Seed, Help, Version };

const option LongOptions[] = {
    {"empty", no_argument, nullptr, Empty},
    {"lists", required_argument, nullptr, Lists},
    {"var", required_argument, nullptr, Var},
    {"func", required_argument, nullptr, Func},
    {"decimal-separator", required_argument, nullptr, DecimalSeparator},
    {"seed", required_argument, nullptr, Seed},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

// A character that an expression cannot read as anything else: a number must
// not swallow a name, an operator or the argument separator "#", nor split at
// a line feed. It must also be one that an expression may hold at all, or no
// number with a fraction could be typed (the start function pyth holds one).
// That leaves "." and ",".
bool IsUsableSeparator(char c) {
    const bool printable = c > ' ' && c < 127;
    return printable && !chars::IsIllegal(c) && !(c >= '0' && c <= '9') && !chars::IsNameChar(c) &&
           !chars::IsOperator(c) && std::string_view("()#=").find(c) == std::string_view::npos;
}

char ParseSeparator(const std::string& text) {
    if (text.size() != 1 || !IsUsableSeparator(text[0])) {
        throw TUsageError("--decimal-separator needs \".\" or \",\", the characters an expression reads "
                          "as nothing else, not '" + text + "'");
    }
    return text[0];
}

// A list line given on the command line is one line: a line feed in it would
// come back from a saved list file as two.
std::string ListLineOption(const char* option, const char* value) {
    if (!IsSingleLine(value))
        throw TUsageError(std::string(option) + " takes a single list line, without a line break, not " +
                          QuotedLine(value));
    return value;
}

}  // namespace

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    std::uint32_t value = 0;  // arithmetic modulo 2^32
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return text[0] == '-' ? 0u - value : value;
}

TEvalOptions ParseOptions(int argc, char** argv) {
    TEvalOptions options;
    // 0, not 1: getopt also forgets where it was inside a cluster of short
    // options that an earlier parse left with a usage error.
    optind = 0;
    opterr = 0;  // the messages are ours
    for (;;) {
        // A leading ":" makes a missing value come back as ':'.
        const int code = getopt_long(argc, argv, ":hV", LongOptions, nullptr);
        if (code == -1) break;
        switch (code) {
        case Empty: options.Empty = true; break;
        case Lists: options.ListFiles.emplace_back(optarg); break;
        case Var: options.VariableLines.push_back(ListLineOption("--var", optarg)); break;
        case Func: options.FunctionLines.push_back(ListLineOption("--func", optarg)); break;
        case DecimalSeparator: options.DecimalSeparator = ParseSeparator(optarg); break;
        case Seed:
            options.Seed = ParseSeed(optarg);
            if (!options.Seed) throw TUsageError(std::string("--seed needs an integer, not '") + optarg + "'");
            break;
        case 'h':
        case Help: options.Help = true; break;
        case 'V':
        case Version: options.Version = true; break;
        case ':':
        default: {
            // glibc says '?' for a value given to a long option that takes
            // none, MinGW ':'; the option's own entry tells which it was.
            if (optopt >= Empty) {
                const bool takesValue = LongOptions[optopt - Empty].has_arg != no_argument;
                throw TUsageError(std::string("option '") + argv[optind - 1] +
                                  (takesValue ? "' needs a value" : "' takes no value"));
            }
            // A short option letter is reported alone: getopt may still be
            // inside its argument, so optind does not point past it.
            const std::string option = optopt > 0 ? std::string("-") + static_cast<char>(optopt)
                                                  : std::string(argv[optind - 1]);
            throw TUsageError("unknown option '" + option +
                              "' (put \"--\" before an expression that starts with \"-\")");
        }
        }
    }
    options.Expressions.assign(argv + optind, argv + argc);
    return options;
}

}  // namespace pelnix::cli
