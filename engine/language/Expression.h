// TExpression, the engine's entry: parenthesis reduction, then flat evaluation.
#pragma once

#include <string_view>

#include "EngineObject.h"
#include "FloatingPoint.h"
#include "SmallText.h"

namespace pelnix {

class TExpression {
public:
    // Read where it lies: the text must outlive Evaluate.
    std::string_view Text;
    Extended Value = NoValue();  // kept as it was when Evaluate fails

    // Names are read in the scope's context; a call's body runs in its own.
    void Evaluate(const TScope& scope);
};

// The text already reduced: short ones stay off the heap.
using TReducedText = TSmallText<256>;

// A text without "(" and ")" whose flat evaluation gives the value of text:
// text itself when it holds no parentheses, otherwise the text written into
// reduced, where each group (with its name) was replaced by its value.
std::string_view ReduceParentheses(const TScope& scope, std::string_view text, TReducedText& reduced);

}  // namespace pelnix
