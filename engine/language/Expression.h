// TExpression, the engine's entry: parenthesis reduction, then flat evaluation.
#pragma once

#include <string>
#include <string_view>

#include "FloatingPoint.h"

namespace pelnix {

class TExpression {
public:
    std::string Text;
    Extended Value = NoValue();  // kept as it was when Evaluate fails

    void Evaluate();
};

// The value of an expression text, read where it lies.
Extended EvaluateExpression(std::string_view text);

// A text without "(" and ")" whose flat evaluation gives the value of text.
std::string ReduceParentheses(const std::string& text);

}  // namespace pelnix
