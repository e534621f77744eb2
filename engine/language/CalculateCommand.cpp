#include "CalculateCommand.h"

#include <string>
#include <string_view>
#include <vector>

#include "Expression.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Registries.h"
#include "ListLineRules.h"

namespace pelnix {

namespace {

// A number of the start lines, written with "." and given the separator in
// force; a separator in front gets a "0" there, since a leading "," would be
// a neutral character rather than a decimal point.
std::string WithSeparator(std::string_view number, char separator) {
    std::string text(number);
    if (separator == '.') return text;
    for (char& c : text) {
        if (c == '.') c = separator;
    }
    if (text.front() == separator) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

std::vector<std::string> StartVariableLines(char decimalSeparator) {
    return {"pi=" + WithSeparator("3.14159265358979", decimalSeparator),
            "g=" + WithSeparator("9.8", decimalSeparator)};
}

std::vector<std::string> StartFunctionLines(char decimalSeparator) {
    return {"pyth(x,y) = (x^2+y^2)^" + WithSeparator(".5", decimalSeparator), "reci(n) = n^-1",
            "child_count(a, b) = a*b"};
}

std::string Calculate(TEngine& engine, const std::vector<std::string>& variableLines,
                      const std::vector<std::string>& functionLines, std::string_view expressionText) {
    const TCalculationEnvGuard floatEnvironment;
    const char separator = engine.DecimalSeparator;
    engine.ClearVariables();
    engine.ClearFunctions();
    for (std::size_t i = 0; i < variableLines.size(); ++i) {
        engine.Stops.ThrowIfCancelled();
        const std::string_view line = variableLines[i];
        // The value is read first: a line whose value is no number adds nothing.
        const Extended value = engine.KeptLineValues.Value(i, AfterEquals(line), separator);
        engine.AddVariable(BeforeEquals(line), value);
    }
    for (const std::string& line : functionLines) {
        engine.Stops.ThrowIfCancelled();
        engine.AddFunctionWithoutBlanks(line);
    }
    // The text is read where it lies: a long one is not copied first.
    TExpression expression{.Text = expressionText};
    expression.Evaluate(EngineScope(engine));
    return NumberToText(expression.Value, separator);
}

}  // namespace pelnix
