// The rules of a list line, in one place for the engine, the window and its
// editors, list files and pelnix-eval: where a line splits, which lines are
// functions, which name a line defines, which names a variable may have.
#pragma once

#include <string_view>

namespace pelnix {

// The text before the line's first "=" (all of it without one) and the text
// after it (empty without one).
std::string_view BeforeEquals(std::string_view line);
std::string_view AfterEquals(std::string_view line);
bool HasEquals(std::string_view line);

// Whether the text before the line's first "=" holds "(": a function line.
// Any other line with "=" is a variable line.
bool IsFunctionLine(std::string_view line);

// The name a function line defines: what stands before "(" in the text
// before the first "=". The registry takes it from the line without blanks.
std::string_view FunctionLineName(std::string_view line);

// A variable name as the registry keeps it: its first 24 characters, counted
// as the Chinese code page counts them (a non-ASCII character takes two, and
// none is cut in half).
inline constexpr int MaxVariableNameWidth = 24;
std::string_view StoredVariableName(std::string_view name);
// Whether the registry keeps the name whole.
bool FitsVariableName(std::string_view name);

// Whether the character may stand in a variable name that is typed: no
// blank, operator or parenthesis.
bool IsVariableNameChar(char c);
// Whether the name could be typed as a variable's name: not empty, not a
// lone digit, and made of such characters.
bool IsTypableVariableName(std::string_view name);

}  // namespace pelnix
