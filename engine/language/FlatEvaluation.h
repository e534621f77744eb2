// Evaluation of a text without parentheses: checks, tokenizer, priorities.
#pragma once

#include <string>
#include <string_view>

#include "EngineObject.h"
#include "Extended.h"

namespace pelnix {

// Raises for a blank-delimited "()" or an illegal character; removes blanks.
void CheckExpressionText(std::string& text);
// CheckExpressionText, the empty and one-operator checks, leading sign, "@".
void PrepareExpression(std::string& text);
// The value of a flat text; the no-value NaN for a text holding "(" or ")".
// The text itself is left as it is: the checks and the preparation work on a copy.
Extended EvaluateFlat(const TScope& scope, std::string_view text);

unsigned OperatorPriority(char op);
Extended ApplyOperator(char op, Extended left, Extended right);
Extended Power(Extended base, Extended exponent);
int Sign(Extended x);

}  // namespace pelnix
