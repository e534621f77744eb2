// Number text: the one decimal form in which values are written and read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace pelnix {

// The process-wide decimal separator used by both directions ("." by default).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// y multiplied (n > 0) or divided (n < 0) by 10^|n| through the tables of the
// nearest extended powers of ten; |n| < 5120.
Extended ScaleByPowerOfTen(Extended y, int n);

// General format, 15 significant digits; never fails.
std::string NumberToText(Extended value);
// The same text appended to text, without a string of its own.
void AppendNumberText(std::string& text, Extended value);

// Reads number text; raises EConvertError "'%s' is not a valid floating point
// value" for anything else, the overflow included.
Extended TextToNumber(std::string_view text);
// The value of a text of 1 to 19 digits and nothing else, read exactly; none
// for any other text. TextToNumber gives the same value for such a text.
std::optional<Extended> ReadPlainDigits(std::string_view text);

}  // namespace pelnix
