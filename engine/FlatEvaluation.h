// Evaluation of a text without parentheses: checks, tokenizer, priorities.
#pragma once

#include <string>
#include <string_view>

namespace pelnix {

// Raises for a blank-delimited "()" or an illegal character; removes blanks.
void CheckExpressionText(std::string& text);
// CheckExpressionText, the empty and one-operator checks, leading sign, "@".
void PrepareExpression(std::string& text);
// The value of a flat text; the no-value NaN for a text holding "(" or ")".
// The text itself is left as it is: the checks and the preparation work on a copy.
long double EvaluateFlat(std::string_view text);

unsigned OperatorPriority(char op);
long double ApplyOperator(char op, long double left, long double right);
long double Power(long double base, long double exponent);
int Sign(long double x);

}  // namespace pelnix
