// pelnix-eval: the Calculate command without a window, one output line per
// expression.
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine.h"
#include "EvalOptions.h"

namespace {

using namespace pelnix;

enum ExitStatus { AllSucceeded = 0, SomeFailed = 1, UsageFailed = 2 };

// The first byte of the C library's decimal point, or "." when that is not a
// single ASCII character.
char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    const bool single = point && point[0] != '\0' && point[1] == '\0';
    return single && static_cast<unsigned char>(point[0]) < 128 ? point[0] : '.';
}

void WriteLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// The start lines (unless left out), then the lines of the options.
std::vector<std::string> ListLines(bool empty, std::vector<std::string> startLines,
                                   const std::vector<std::string>& added) {
    if (empty) startLines.clear();
    startLines.insert(startLines.end(), added.begin(), added.end());
    return startLines;
}

class TEvaluator {
public:
    TEvaluator(const cli::TEvalOptions& options, char separator)
        : variableLines_(ListLines(options.Empty, StartVariableLines(separator), options.VariableLines)),
          functionLines_(ListLines(options.Empty, StartFunctionLines(separator), options.FunctionLines)) {}

    void Run(const std::string& expression) {
        try {
            WriteLine(Calculate(variableLines_, functionLines_, expression));
            return;
        } catch (const Exception& error) {
            WriteLine("error: " + ErrorBoxText(error.Message));
        } catch (const std::exception& error) {
            WriteLine(std::string("error: ") + error.what());
        }
        failed_ = true;
    }

    bool Failed() const { return failed_; }

private:
    // Every expression refills the registries from these lines, as the window does.
    const std::vector<std::string> variableLines_;
    const std::vector<std::string> functionLines_;
    bool failed_ = false;
};

// Lines end at a line feed only; a final line feed makes no extra line. Each
// line is read straight into the one string that is evaluated, so a line of
// megabytes is held once, not once more in a reading buffer.
void RunStandardInput(TEvaluator& evaluator) {
    std::ios::sync_with_stdio(false);  // standard input is read through std::cin alone
    std::string line;
    while (std::getline(std::cin, line)) evaluator.Run(line);
}

int Main(int argc, char** argv) {
    const char localeSeparator = LocaleDecimalSeparator();
    cli::TEvalOptions options;
    try {
        options = cli::ParseOptions(argc, argv);
    } catch (const cli::TUsageError& error) {
        std::fprintf(stderr, "pelnix-eval: %s\nTry 'pelnix-eval --help' for more information.\n", error.what());
        return UsageFailed;
    }
    if (options.Help) {
        std::fputs(cli::UsageText, stdout);
        return AllSucceeded;
    }
    if (options.Version) {
        std::puts("pelnix-eval " PELNIX_VERSION);
        return AllSucceeded;
    }

    const TEngineSession engine;
    if (options.Seed) SetRandomSeed(*options.Seed);
    const char separator = options.DecimalSeparator.value_or(localeSeparator);
    SetDecimalSeparator(separator);
    // Whole blocks go out at once unless a person is watching.
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);

    TEvaluator evaluator(options, separator);
    if (options.Expressions.empty()) {
        RunStandardInput(evaluator);
    } else {
        for (const std::string& expression : options.Expressions) evaluator.Run(expression);
    }
    if (std::fflush(stdout) != 0) return SomeFailed;
    return evaluator.Failed() ? SomeFailed : AllSucceeded;
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
