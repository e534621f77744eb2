// The fifteen built-in functions.
#pragma once

#include <string_view>
#include <vector>

#include "Extended.h"
#include "Random.h"

namespace pelnix {

bool IsBuiltinFunction(std::string_view name);
// Their names, in the order of their table.
std::vector<std::string_view> BuiltinFunctionNames();
// The named built-in applied to x; the no-value NaN for any other name.
// random draws from the generator given.
Extended CallBuiltinFunction(std::string_view name, Extended x, TRandomGenerator& random);

}  // namespace pelnix
