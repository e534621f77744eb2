/*
 * Splits list lines at their first "=" and tests variable names. The texts returned are views into
 * the caller's line, valid only as long as that line is.
 */
#include "ListLineRules.h"

#include <algorithm>

#include "CharClasses.h"
#include "StringCollection.h"

namespace pelnix {

std::string_view BeforeEquals(std::string_view line) { return line.substr(0, line.find('=')); }

std::string_view AfterEquals(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

bool HasEquals(std::string_view line) { return line.find('=') != std::string_view::npos; }

// In a=(1+2) the parenthesis stands after the "=", so this is a variable line.
bool IsFunctionLine(std::string_view line) { return BeforeEquals(line).find('(') != std::string_view::npos; }

std::string_view FunctionLineName(std::string_view line) {
    const std::string_view head = BeforeEquals(line);
    return head.substr(0, head.find('('));
}

std::string_view StoredVariableName(std::string_view name) { return AnsiWidthPrefix(name, MaxVariableNameWidth); }

bool FitsVariableName(std::string_view name) { return AnsiWidth(name) <= MaxVariableNameWidth; }

// The three kinds are tested as bits at once, so any one of them bars the character.
bool IsVariableNameChar(char c) {
    return (chars::KindsOf(c) & (chars::KindBlank | chars::KindOperator | chars::KindParenthesis)) == 0;
}

bool IsTypableVariableName(std::string_view name) {
    // True for 7 but not for 77.
    const bool loneDigit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
    return !name.empty() && !loneDigit && std::all_of(name.begin(), name.end(), IsVariableNameChar);
}

}  // namespace pelnix
