#include "CalculateCommand.h"

#include <string>
#include <string_view>
#include <vector>

#include "Cancellation.h"
#include "Expression.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Registries.h"
#include "StringCollection.h"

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

// The value of the line at index, whose number text is numberText. The lists
// come again with every press and rarely change, so the number read for each
// line is kept with its text and the separator it was read with; a text that
// cannot be read keeps nothing and fails again the next time.
long double VariableLineValue(std::size_t index, std::string_view numberText) {
    struct TKeptValue {
        std::string Text;
        char Separator = '.';
        long double Value = 0;
    };
    static std::vector<TKeptValue> kept;
    if (index < kept.size() && kept[index].Text == numberText && kept[index].Separator == DecimalSeparator())
        return kept[index].Value;
    const long double value = TextToNumber(numberText);
    if (index >= kept.size()) kept.resize(index + 1);
    kept[index] = TKeptValue{std::string(numberText), DecimalSeparator(), value};
    return value;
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

std::string Calculate(const std::vector<std::string>& variableLines,
                      const std::vector<std::string>& functionLines,
                      const std::string& expressionText) {
    const TFloatEnvGuard floatEnvironment;
    ClearVariables();
    ClearFunctions();
    for (std::size_t i = 0; i < variableLines.size(); ++i) {
        ThrowIfCancelled();
        const std::string_view line = variableLines[i];
        // The value is read first: a line whose value is no number adds nothing.
        const long double value = VariableLineValue(i, StringCollection.SliceAfter("=", line, 0));
        AddVariable(StringCollection.SliceBefore("=", line, 0), value);
    }
    for (const std::string& line : functionLines) {
        ThrowIfCancelled();
        AddFunctionWithoutBlanks(line);
    }
    // The text is read where it lies: a long one is not copied first.
    return NumberToText(EvaluateExpression(expressionText));
}

}  // namespace pelnix
