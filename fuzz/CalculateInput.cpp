#include "CalculateInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CalculateInput.h"
#include "CalculationBudget.h"
#include "Engine.h"
#include "ListLines.h"

namespace pelnix::fuzz {

namespace {

constexpr std::size_t MaxListLines = 64;
constexpr std::size_t MaxListLine = 1024;
constexpr std::size_t MaxExpandedExpression = 1 << 16;

struct TFuzzInput {
    std::string Expression;
    std::vector<std::string> Variables;
    std::vector<std::string> Functions;
    char Separator = '.';
};

// A whole number read from the front of text, at most limit; 0 when there is none.
int LeadingNumber(std::string_view& text, int limit) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = std::min(limit, value * 10 + (text.front() - '0'));
        text.remove_prefix(1);
    }
    return value;
}

// A function name ending in a letter: the prefix and i in letters (0 is "a").
std::string NumberedName(std::string_view prefix, int i) {
    std::string name(prefix);
    do {
        name += static_cast<char>('a' + i % 26);
        i /= 26;
    } while (i > 0);
    return name;
}

std::string Repeated(std::string_view item, int count, std::string_view separator) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += separator;
        text += item;
    }
    return text;
}

void AddChain(std::string_view arguments, const TShapeLimits& limits, TFuzzInput& input) {
    const int length = LeadingNumber(arguments, limits.ChainLength);
    const int calls = LeadingNumber(arguments, limits.ChainCalls);
    for (int i = 0; i + 1 < length; ++i) {
        const std::string next = NumberedName("c", i + 1) + "(x)";
        input.Functions.push_back(NumberedName("c", i) + "(x) = " + Repeated(next, std::max(calls, 1), "+"));
    }
    if (length > 0) input.Functions.push_back(NumberedName("c", length - 1) + "(x) = x");
}

void AddManyParameters(std::string_view arguments, const TShapeLimits& limits, TFuzzInput& input) {
    const int count = LeadingNumber(arguments, limits.Parameters);
    std::string parameters;
    for (int i = 0; i < count; ++i) parameters += (i > 0 ? "," : "") + NumberedName("p", i);
    input.Functions.push_back("ma(" + parameters + ") = mb(" + parameters + ")");
    input.Functions.push_back("mb(" + parameters + ") = ma(" + parameters + ")");
}

// Directive lines change the input and are no list lines themselves.
bool TakeDirective(std::string_view line, const TShapeLimits& limits, TFuzzInput& input) {
    const auto starts = [&](std::string_view word) {
        if (line.substr(0, word.size()) != word) return false;
        line.remove_prefix(word.size());
        return true;
    };
    if (starts("#comma")) {
        input.Separator = ',';
    } else if (starts("#chain")) {
        AddChain(line, limits, input);
    } else if (starts("#params")) {
        AddManyParameters(line, limits, input);
    } else {
        return false;
    }
    return true;
}

// "$N" becomes N arguments of 1, "$+N" a sum of N ones, within a bound on
// the text's length.
std::string Expanded(std::string_view expression, const TShapeLimits& limits) {
    std::string text;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (expression[i] != '$') {
            text += expression[i];
            continue;
        }
        std::string_view rest = expression.substr(i + 1);
        const bool sum = rest.starts_with('+');
        if (sum) rest.remove_prefix(1);
        const int count = LeadingNumber(rest, sum ? limits.Terms : limits.Parameters);
        i = expression.size() - rest.size() - 1;  // the last character taken
        if (text.size() + 2 * static_cast<std::size_t>(count) < MaxExpandedExpression)
            text += Repeated("1", count, sum ? "+" : ",");
    }
    return text;
}

TFuzzInput Split(std::string_view data, const TShapeLimits& limits) {
    TFuzzInput input;
    std::size_t end = data.find('\n');
    input.Expression = Expanded(data.substr(0, end), limits);
    std::size_t lines = 0;
    while (end != std::string_view::npos && lines < MaxListLines) {
        const std::size_t start = end + 1;
        end = data.find('\n', start);
        const std::string_view line = data.substr(start, end == std::string_view::npos ? end : end - start).substr(0, MaxListLine);
        ++lines;
        // The lists never hold an empty line: their editors refuse one.
        if (line.empty() || TakeDirective(line, limits, input)) continue;
        (cli::IsFunctionLine(line) ? input.Functions : input.Variables).emplace_back(line);
    }
    return input;
}

}  // namespace

void CalculateInput(const std::uint8_t* data, std::size_t size, const TShapeLimits& limits) {
    // One engine for every input, as the window keeps one for every press.
    static TEngine engine;
    const TFuzzInput input = Split(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    engine.Random.SetSeed(1);
    engine.DecimalSeparator = input.Separator;
    const TBudgetScope budget(engine, limits.Steps);
    try {
        Calculate(engine, input.Variables, input.Functions, input.Expression);
    } catch (const Exception&) {
        // Errors are the expected outcome for most random text.
    }
}

}  // namespace pelnix::fuzz
