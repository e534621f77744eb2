// The variable and function lists of pelnix-eval and the rules of their lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ListFileFormat.h"

namespace pelnix::cli {

// The lists and the rules of their lines are the engine's.
using pelnix::HasEquals;
using pelnix::IsFunctionLine;
using pelnix::IsTypableVariableName;
using pelnix::TLists;

// The name a variable line defines: the text before its first "=".
std::string_view VariableLineName(std::string_view line);
// The name a function line defines, as the function registry takes it from
// the line without blanks.
std::string FunctionLineName(std::string_view line);

// Whether a list file can carry the line: it holds no line feed, which would
// split it in two when the file is read back.
bool IsSingleLine(std::string_view line);

// The line as a message quotes it, with each line feed written as "\n".
std::string QuotedLine(std::string_view line);

// The text without the blanks at its start and end.
std::string_view TrimBlanks(std::string_view text);

// A variable line with the blanks around its name and its value left out,
// so that "r = 2" reads as "r=2".
std::string TightVariableLine(std::string_view line);

// The line appended to its list, or in place of the line of the same name.
void Define(TLists& lists, const std::string& line);

}  // namespace pelnix::cli
