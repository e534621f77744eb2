/*
 * Takes names out of list lines, tidies and quotes the lines, and puts a definition into the right
 * list. Define picks the list by the form of the line, and Replace then compares names through the
 * same function that is used to read them, so what counts as the same name is decided by
 * VariableLineName and FunctionLineName.
 */
#include "ListLines.h"

#include <algorithm>

#include "Engine.h"

namespace pelnix::cli {

namespace {

// Replaces the first line of the same name, or appends the line.
template <typename NameOf>
void Replace(std::vector<std::string>& lines, const std::string& line, NameOf nameOf) {
    const auto name = nameOf(line);
    const auto same = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& held) { return nameOf(held) == name; });
    if (same == lines.end()) {
        lines.push_back(line);
    } else {
        *same = line;
    }
}

}  // namespace

// Only spaces are trimmed, not tabs. The result is a view into text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // For "  ab " first is 2 and the last non-blank is at 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsSingleLine(std::string_view line) { return line.find('\n') == std::string_view::npos; }

std::string QuotedLine(std::string_view line) {
    std::string quoted = "'";
    for (const char c : line) {
        if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

std::string_view VariableLineName(std::string_view line) { return BeforeEquals(line); }

std::string FunctionLineName(std::string_view line) {
    std::string name(pelnix::FunctionLineName(line));
    std::erase(name, ' ');
    return name;
}

std::string TightVariableLine(std::string_view line) {
    if (!HasEquals(line)) return std::string(TrimBlanks(line));
    std::string tight(TrimBlanks(BeforeEquals(line)));
    tight.push_back('=');
    tight.append(TrimBlanks(AfterEquals(line)));
    return tight;
}

void Define(TLists& lists, const std::string& line) {
    if (IsFunctionLine(line)) {
        Replace(lists.Functions, line, [](std::string_view held) { return FunctionLineName(held); });
    } else {
        // Variable names are compared with their blanks: "r =1" does not replace "r=2" unless the
        // line went through TightVariableLine first. Function names are compared without blanks.
        Replace(lists.Variables, line, [](std::string_view held) { return VariableLineName(held); });
    }
}

}  // namespace pelnix::cli
