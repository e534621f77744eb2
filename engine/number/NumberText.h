// Number text: the one decimal form in which values are written and read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace pelnix {

// Number text is written and read with a decimal separator, "." or ",":
// the engine's (TEngine::DecimalSeparator) wherever a calculation reads or
// writes it.

// y multiplied (n > 0) or divided (n < 0) by 10^|n| through the tables of the
// nearest extended powers of ten; |n| < 5120.
Extended ScaleByPowerOfTen(Extended y, int n);

// General format, 15 significant digits; never fails.
std::string NumberToText(Extended value, char separator = '.');
// The same text appended to text, without a string of its own.
void AppendNumberText(std::string& text, Extended value, char separator = '.');

// Reads number text; raises EConvertError "'%s' is not a valid floating point
// value" for anything else, the overflow included.
Extended TextToNumber(std::string_view text, char separator = '.');
// The value of a text of 1 to 19 digits and nothing else, read exactly; none
// for any other text. TextToNumber gives the same value for such a text.
std::optional<Extended> ReadPlainDigits(std::string_view text);

}  // namespace pelnix
