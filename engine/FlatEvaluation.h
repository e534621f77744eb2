// Evaluation of a text without parentheses: checks, tokenizer, priorities.
#pragma once

#include <string>

namespace pelnix {

// Raises for a blank-delimited "()" or an illegal character; removes blanks.
void CheckExpressionText(std::string& text);
// CheckExpressionText, the empty and one-operator checks, leading sign, "@".
void PrepareExpression(std::string& text);
// The value of a flat text; the no-value NaN for a text holding "(" or ")".
long double EvaluateFlat(std::string text);

unsigned OperatorPriority(char op);
long double ApplyOperator(char op, long double left, long double right);
long double Power(long double base, long double exponent);
int Sign(long double x);

}  // namespace pelnix
