/*
 * Sorts each line of a session into a command, a definition or an expression, and acts on it. A
 * definition is tried out alone on the engine before it changes the lists; an expression is
 * answered with the lists as they stand by then. What is wrong with a line is written to the
 * output as text and the session goes on. A TIoError from the output itself is not caught here and
 * ends the session through the caller.
 */
#include "SessionLines.h"

#include <algorithm>
#include <vector>

#include "ConsoleKeys.h"
#include "Evaluation.h"
#include "IoError.h"
#include "ListFile.h"

namespace pelnix::cli {

// Built at start-up from CompletionHelp and EndOfInputKeys. Those are plain pointers to literals,
// set before any dynamic initialization runs; as std::string objects in another source file they
// might not exist yet at this point.
const std::string SessionHelpText = std::string(
    "Type an expression to evaluate it, or a definition to keep:\n"
    "  name=value                 a variable\n"
    "  name(parameters) = body    a function\n"
    "A definition replaces the line of the same name, or is added.\n") +
    CompletionHelp +
    "\n"
    "  :vars        show the variable lines\n"
    "  :funcs       show the function lines\n"
    "  :save FILE   write both lists to FILE (pelnix-eval --lists FILE reads them)\n"
    "  :help        show this help\n"
    "  :quit        end the session (as " + EndOfInputKeys + " does)\n";

namespace {

void WriteLines(const std::vector<std::string>& lines, TOutput& output) {
    for (const std::string& line : lines) output.WriteLine(line);
}

// The command word and what follows it, without the blanks around it.
std::pair<std::string, std::string> SplitCommand(const std::string& line) {
    // Without a blank, find gives npos, and substr(npos) would throw, so the end is held to the
    // size: ":vars" gives 5 and an empty rest. ":save my list.txt" splits at 5 as well and keeps
    // "my list.txt" whole.
    const std::size_t end = std::min(line.find(' '), line.size());
    return {line.substr(0, end), std::string(TrimBlanks(std::string_view(line).substr(end)))};
}

}  // namespace

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

bool TSession::Handle(const std::string& line, TOutput& output) {
    // Comes first because front() needs a line that is not empty.
    if (IsBlankLine(line)) return true;
    // Tested before the equals sign, so that ":save a=b" is a command and not a definition.
    if (line.front() == ':') return RunCommand(line, output);
    if (HasEquals(line)) {
        Define(line, output);
        return true;
    }
    output.WriteLine(Answer(engine_, lists_, line).Text);
    return true;
}

// The line alone is checked as the lists are at every Calculate: a variable
// line whose value cannot be read fails there and is not kept. A line that a
// list file could not carry is not kept either.
void TSession::Define(const std::string& line, TOutput& output) {
    if (!IsSingleLine(line)) {
        output.WriteLine("error: a definition is a single list line, without a line break, not " + QuotedLine(line));
        return;
    }
    const bool function = IsFunctionLine(line);
    // The name is taken from the tightened line, and that same form is checked and kept. A
    // function line stays as typed.
    const std::string defined = function ? line : TightVariableLine(line);
    if (!function && !IsTypableVariableName(VariableLineName(defined))) {
        output.WriteLine("error: '" + std::string(VariableLineName(defined)) + "' cannot be a variable name");
        return;
    }
    // The trial lists hold nothing but the new line, in the half for its kind: variables first,
    // functions second.
    const TAnswer check = CheckLists(engine_, function ? TLists{{}, {defined}} : TLists{{defined}, {}});
    if (!check.Succeeded) {
        output.WriteLine(check.Text);
        return;
    }
    // The qualifier is needed: a plain Define would find the member function, which hides the free
    // one.
    cli::Define(lists_, defined);
}

bool TSession::RunCommand(const std::string& line, TOutput& output) {
    const auto [command, argument] = SplitCommand(line);
    const bool takesArgument = command == ":save";
    // Tested before the names, so ":quit now" is refused and the session goes on.
    if (!argument.empty() && !takesArgument) {
        output.WriteLine("error: " + command + " takes nothing after it");
    } else if (command == ":vars") {
        WriteLines(lists_.Variables, output);
    } else if (command == ":funcs") {
        WriteLines(lists_.Functions, output);
    } else if (command == ":save") {
        if (argument.empty()) {
            output.WriteLine("error: :save needs a file name");
        } else {
            Save(argument, output);
        }
    } else if (command == ":help") {
        output.Write(SessionHelpText);
    } else if (command == ":quit") {
        return false;
    } else {
        output.WriteLine("error: unknown command '" + command + "' (:help lists the commands)");
    }
    return true;
}

void TSession::Save(const std::string& path, TOutput& output) const {
    std::vector<std::string> leftOut;
    const std::string text = ListFileText(lists_, leftOut, engine_.DecimalSeparator);
    // Covers the file alone: a bad path costs one message, while a failing output still throws to
    // the caller. After a failed write nothing was saved, so the lines left out are not listed.
    try {
        WriteTextFile(path, text);
    } catch (const TIoError& error) {
        output.WriteLine(std::string("error: ") + error.what());
        return;
    }
    for (const std::string& line : leftOut) output.WriteLine("not saved, a list file would not read it back: " + line);
}

}  // namespace pelnix::cli
