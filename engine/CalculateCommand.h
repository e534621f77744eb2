// The Calculate command as the window and the command-line evaluator run it.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace pelnix {

// The lines the two lists hold at start, written with the given separator.
std::vector<std::string> StartVariableLines(char decimalSeparator);
std::vector<std::string> StartFunctionLines(char decimalSeparator);

// Empties the active registries, refills them from the lines, evaluates the
// expression text and returns its value as number text. Errors propagate.
std::string Calculate(const std::vector<std::string>& variableLines,
                      const std::vector<std::string>& functionLines,
                      const std::string& expressionText);

// The two lists read once, for many calculations with the same lines and the
// same decimal separator: each Calculate refills the registries from it just
// as from the lines, a variable line that is no number failing at its place.
class TCalculateLists {
public:
    TCalculateLists(const std::vector<std::string>& variableLines,
                    const std::vector<std::string>& functionLines);
    void FillRegistries() const;

private:
    std::vector<std::pair<std::string, long double>> variables_;
    std::exception_ptr variableFailure_;  // the line that could not be read
    std::vector<std::string> functions_;  // blanks removed
};

std::string Calculate(const TCalculateLists& lists, const std::string& expressionText);

}  // namespace pelnix
