// pelnix-eval: the Calculate command without a window, one output line per
// expression.
#include <clocale>
#include <cstdio>
#include <unistd.h>

#include "BatchRun.h"
#include "Engine.h"
#include "Evaluation.h"
#include "EvalOptions.h"
#include "InteractiveSession.h"
#include "IoError.h"
#include "Output.h"

namespace {

using namespace pelnix;

enum ExitStatus { AllSucceeded = 0, SomeFailed = 1, UsageFailed = 2, InputOutputFailed = 3 };

// The first byte of the C library's decimal point, or "." when that is not a
// single ASCII character.
char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    const bool single = point && point[0] != '\0' && point[1] == '\0';
    return single && static_cast<unsigned char>(point[0]) < 128 ? point[0] : '.';
}

ExitStatus ReportUsageError(const cli::TUsageError& error) {
    std::fprintf(stderr, "pelnix-eval: %s\nTry 'pelnix-eval --help' for more information.\n", error.what());
    return UsageFailed;
}

// Everything but the final close of standard output.
ExitStatus Run(const cli::TEvalOptions& options, char localeSeparator, cli::TOutput& output) {
    if (options.Help) {
        output.Write(cli::UsageText);
        return AllSucceeded;
    }
    if (options.Version) {
        output.WriteLine("pelnix-eval " PELNIX_VERSION);
        return AllSucceeded;
    }

    const TEngineSession engine;
    if (options.Seed) SetRandomSeed(*options.Seed);
    const char separator = options.DecimalSeparator.value_or(localeSeparator);
    SetDecimalSeparator(separator);
    cli::TLists lists;
    try {
        lists = cli::StartLists(options, separator);
    } catch (const cli::TUsageError& error) {
        return ReportUsageError(error);
    }

    if (!options.Expressions.empty()) {
        return cli::RunExpressions(lists, options.Expressions, output) ? AllSucceeded : SomeFailed;
    }
    // A person at a terminal gets the calculator; a pipe or a file, one answer a line.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        cli::RunInteractiveSession(lists, output);
        return AllSucceeded;
    }
    return cli::RunStandardInput(lists, output) ? AllSucceeded : SomeFailed;
}

int Main(int argc, char** argv) {
    const char localeSeparator = LocaleDecimalSeparator();
    cli::TEvalOptions options;
    try {
        options = cli::ParseOptions(argc, argv);
    } catch (const cli::TUsageError& error) {
        return ReportUsageError(error);
    }
    cli::TOutput output(STDOUT_FILENO);
    try {
        const ExitStatus status = Run(options, localeSeparator, output);
        output.Close();
        return status;
    } catch (const cli::TIoError& error) {
        std::fprintf(stderr, "pelnix-eval: %s\n", error.what());
        return InputOutputFailed;
    }
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
