#include "ListLines.h"

#include <algorithm>

#include "Engine.h"

namespace pelnix::cli {

namespace {

std::string_view BeforeEquals(std::string_view line) { return line.substr(0, line.find('=')); }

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

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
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
    const std::string_view head = BeforeEquals(line);
    std::string name;
    for (const char c : head.substr(0, head.find('('))) {
        if (c != ' ') name.push_back(c);
    }
    return name;
}

bool IsTypableVariableName(std::string_view name) {
    const bool loneDigit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
    const auto untypable = [](char c) {
        return (chars::KindsOf(c) & (chars::KindBlank | chars::KindOperator | chars::KindParenthesis)) != 0;
    };
    return !name.empty() && !loneDigit && std::none_of(name.begin(), name.end(), untypable);
}

std::string TightVariableLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::string(TrimBlanks(line));
    std::string tight(TrimBlanks(line.substr(0, equals)));
    tight.push_back('=');
    tight.append(TrimBlanks(line.substr(equals + 1)));
    return tight;
}

void Define(TLists& lists, const std::string& line) {
    if (IsFunctionLine(line)) {
        Replace(lists.Functions, line, [](std::string_view held) { return FunctionLineName(held); });
    } else {
        Replace(lists.Variables, line, [](std::string_view held) { return VariableLineName(held); });
    }
}

}  // namespace pelnix::cli
