// The Calculate command as the window and the command-line evaluator run it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "EngineObject.h"

namespace pelnix {

// The lines the two lists hold at start, written with the given separator.
std::vector<std::string> StartVariableLines(char decimalSeparator);
std::vector<std::string> StartFunctionLines(char decimalSeparator);

// Empties the engine's active registries, refills them from the lines,
// evaluates the expression text and returns its value as number text, all
// with the engine's decimal separator. Errors propagate.
// The lists come again with every press and rarely change: what is read from
// an unchanged line is kept for the next time.
std::string Calculate(TEngine& engine, const std::vector<std::string>& variableLines,
                      const std::vector<std::string>& functionLines, std::string_view expressionText);

}  // namespace pelnix
