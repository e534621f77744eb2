// pelnix-eval: the Calculate command without a window, one output line per
// expression.
#include <string>
#include <vector>

#include "BatchRun.h"
#include "Engine.h"
#include "Evaluation.h"
#include "EvalOptions.h"
#include "InteractiveSession.h"
#include "IoError.h"
#include "LocaleSeparator.h"
#include "Output.h"
#include "ProgramArguments.h"
#include "Streams.h"

namespace {

using namespace pelnix;

// The process's exit status: Main returns these values as plain integers, so their numbers are
// what a calling script sees.
enum ExitStatus { AllSucceeded = 0, SomeFailed = 1, UsageFailed = 2, InputOutputFailed = 3 };

// Serves both the parsing of the options and the start lists. It writes to standard error, which
// keeps standard output for answers.
ExitStatus ReportUsageError(const cli::TUsageError& error) {
    cli::WriteErrorText(std::string("pelnix-eval: ") + error.what() +
                        "\nTry 'pelnix-eval --help' for more information.\n");
    return UsageFailed;
}

// Everything but the final close of standard output.
ExitStatus Run(const cli::TEvalOptions& options, char localeSeparator, cli::TOutput& output) {
    // Help and version are answered before the lists are read, so a list that cannot be used does
    // not get in their way. With both given, help wins.
    if (options.Help) {
        output.Write(cli::UsageText);
        return AllSucceeded;
    }
    if (options.Version) {
        output.WriteLine("pelnix-eval " PELNIX_VERSION);
        return AllSucceeded;
    }

    TEngine engine;
    // Tests whether a seed was given, not its value, so a seed of 0 is set too.
    if (options.Seed) engine.Random.SetSeed(*options.Seed);
    // The option goes before the locale. The engine and the start lists must get the same
    // separator, or they would read numbers differently.
    const char separator = options.DecimalSeparator.value_or(localeSeparator);
    engine.DecimalSeparator = separator;
    cli::TLists lists;
    try {
        lists = cli::StartLists(options, separator);
    } catch (const cli::TUsageError& error) {
        return ReportUsageError(error);
    }

    // Expressions on the command line go first: with any given, neither the session nor
    // RunStandardInput is started.
    if (!options.Expressions.empty()) {
        return cli::RunExpressions(engine, lists, options.Expressions, output) ? AllSucceeded : SomeFailed;
    }
    // A person at a terminal gets the calculator; a pipe or a file, one answer a line.
    if (cli::IsTerminal(cli::StandardInput) && cli::IsTerminal(cli::StandardOutput)) {
        // Failed expressions do not change the status here, as they do in the two other modes.
        cli::RunInteractiveSession(engine, lists, output);
        return AllSucceeded;
    }
    return cli::RunStandardInput(engine, lists, output) ? AllSucceeded : SomeFailed;
}

int Main(int argc, char** argv) {
    cli::PrepareStandardStreams();
    const char localeSeparator = cli::LocaleDecimalSeparator();
    std::vector<std::string> arguments = cli::ProgramArguments(argc, argv);
    // The words point into the strings of arguments, which must therefore stay alive and unchanged
    // until ParseOptions is done. The closing null stands where argv has its own and is not
    // counted: two arguments make three words.
    std::vector<char*> words;
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    cli::TEvalOptions options;
    try {
        options = cli::ParseOptions(static_cast<int>(arguments.size()), words.data());
    } catch (const cli::TUsageError& error) {
        return ReportUsageError(error);
    }
    cli::TOutput output(cli::StandardOutput);
    try {
        const ExitStatus status = Run(options, localeSeparator, output);
        // Closing inside the try lets a failure of the last flush replace the status: answers that
        // all succeeded but could not be written give 3, not 0.
        output.Close();
        return status;
    } catch (const cli::TIoError& error) {
        cli::WriteErrorText(std::string("pelnix-eval: ") + error.what() + "\n");
        return InputOutputFailed;
    }
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
