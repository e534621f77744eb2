// The fifteen built-in functions.
#pragma once

#include <string_view>
#include <vector>

namespace pelnix {

bool IsBuiltinFunction(std::string_view name);
// Their names, in the order of their table.
std::vector<std::string_view> BuiltinFunctionNames();
// The named built-in applied to x; the no-value NaN for any other name.
long double CallBuiltinFunction(std::string_view name, long double x);

}  // namespace pelnix
