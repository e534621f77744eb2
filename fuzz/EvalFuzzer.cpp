// libFuzzer target over pelnix-eval's layer: its options, a list file and its
// input lines, through the program's own functions. The input is the command
// line (arguments separated by NUL bytes), a byte 1, the text of the list
// file that --lists names (whatever name is given), a byte 1, and what comes
// on standard input. Input starting with ":" is an interactive session's
// lines instead, where ":save" writes a file that is read back as the lists
// must be, and a tab completes the name before it as the terminal does. Output goes nowhere; the calculations of one input share a budget
// of steps (CalculationBudget.h).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BatchRun.h"
#include "CalculationBudget.h"
#include "Engine.h"
#include "EvalOptions.h"
#include "Evaluation.h"
#include "InputLines.h"
#include "ListFile.h"
#include "NameCompletion.h"
#include "Output.h"
#include "SessionLines.h"

namespace {

using namespace pelnix;

constexpr std::size_t MaxArguments = 32;
// As the Calculate target's, for all the lines of one input.
constexpr std::uint64_t MaxSteps = 1000;

// A file in memory, named by a path that any open() takes.
class TMemoryFile {
public:
    explicit TMemoryFile(std::string_view text) : fd_(memfd_create("pelnix-fuzz", 0)) {
        if (fd_ < 0) std::abort();
        if (!text.empty() && write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        lseek(fd_, 0, SEEK_SET);
    }
    ~TMemoryFile() { close(fd_); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;
    int Descriptor() const { return fd_; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

std::string_view TakeUpTo(std::string_view& data, char end) {
    const std::size_t at = data.find(end);
    const std::string_view part = data.substr(0, at);
    data = at == std::string_view::npos ? std::string_view() : data.substr(at + 1);
    return part;
}

// The arguments as main() gets them; every list file named is the one in memory.
std::vector<std::string> Arguments(std::string_view text, const std::string& listFile) {
    std::vector<std::string> arguments{"pelnix-eval"};
    bool listsValueNext = false;
    while (!text.empty() && arguments.size() <= MaxArguments) {
        std::string argument(TakeUpTo(text, '\0'));
        if (listsValueNext) argument = listFile;
        listsValueNext = argument == "--lists";
        if (argument.starts_with("--lists=")) argument = "--lists=" + listFile;
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::vector<std::string> Without(std::vector<std::string> lines, const std::vector<std::string>& leftOut) {
    std::erase_if(lines, [&](const std::string& line) { return std::find(leftOut.begin(), leftOut.end(), line) != leftOut.end(); });
    return lines;
}

// ":save" writes the lists to a file; reading it back gives them again, less
// the lines it says it left out. Whatever name is given, the file is one in
// memory; ":save" alone goes to the session as it is.
void SaveAndReadBack(const std::string& line, cli::TSession& session, char separator, cli::TOutput& output) {
    if (line.find_first_not_of(' ', 5) == std::string::npos) {
        session.Handle(line, output);
        return;
    }
    const TMemoryFile file("");
    session.Handle(":save " + file.Path(), output);
    std::vector<std::string> leftOut;
    const cli::TLists& lists = session.Lists();
    cli::ListFileText(lists, leftOut, separator);
    cli::TLists reread;
    cli::ReadListFile(file.Path(), reread, separator);
    if (reread.Variables != Without(lists.Variables, leftOut) || reread.Functions != Without(lists.Functions, leftOut))
        std::abort();
}

// The line with the name before its first tab completed, as the interactive
// session completes the name before the cursor; every choice offered starts
// with the name typed and what the completion inserts.
std::string Completed(std::string_view line, const cli::TLists& lists) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::string(line);
    const std::string_view before = line.substr(0, tab);
    const std::string_view typed = before.substr(cli::NameStart(before));
    const cli::TCompletion completion = cli::Complete(typed, cli::CompletableNames(lists));
    const std::string agreed = std::string(typed) + completion.Insert;
    for (const std::string& choice : completion.Choices) {
        if (!choice.starts_with(agreed)) std::abort();
    }
    return std::string(before) + completion.Insert + std::string(line.substr(tab + 1));
}

void RunSession(TEngine& engine, cli::TLists lists, std::string_view input, cli::TOutput& output) {
    cli::TSession session(engine, std::move(lists));
    while (!input.empty()) {
        const std::string line = Completed(TakeUpTo(input, '\n'), session.Lists());
        if (line.starts_with(":save ") || line == ":save") {
            SaveAndReadBack(line, session, engine.DecimalSeparator, output);
            continue;
        }
        if (!session.Handle(line, output)) return;
    }
}

void Run(TEngine& engine, const cli::TEvalOptions& options, std::string_view input, cli::TOutput& output) {
    if (options.Help) output.Write(cli::UsageText);
    if (options.Help || options.Version) return;
    if (options.Seed) engine.Random.SetSeed(*options.Seed);
    const char separator = options.DecimalSeparator.value_or('.');
    engine.DecimalSeparator = separator;
    cli::TLists lists;
    try {
        lists = cli::StartLists(options, separator);
    } catch (const cli::TUsageError&) {
        return;
    }
    const fuzz::TBudgetScope budget(engine, MaxSteps);
    if (!options.Expressions.empty()) {
        cli::RunExpressions(engine, lists, options.Expressions, output);
    } else if (input.starts_with(':')) {
        RunSession(engine, std::move(lists), input, output);
    } else {
        const TMemoryFile file(input);
        cli::TInputLines lines(file.Descriptor());
        cli::RunLines(engine, lists, lines, output);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One engine for every input, as pelnix-eval keeps one for every line.
    static TEngine engine;
    static const int nowhere = open("/dev/null", O_WRONLY);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view commandLine = TakeUpTo(rest, '\1');
    const TMemoryFile listFile(TakeUpTo(rest, '\1'));

    std::vector<std::string> arguments = Arguments(commandLine, listFile.Path());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    cli::TEvalOptions options;
    try {
        options = cli::ParseOptions(static_cast<int>(arguments.size()), argv.data());
    } catch (const cli::TUsageError&) {
        return 0;
    }
    cli::TOutput output(nowhere);
    engine.Random.SetSeed(1);
    Run(engine, options, rest, output);
    output.Flush();
    return 0;
}
