// The fifteen built-in functions and the random generator they draw from.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelnix {

bool IsBuiltinFunction(std::string_view name);
// The named built-in applied to x; the no-value NaN for any other name.
long double CallBuiltinFunction(std::string_view name, long double x);

// The 32-bit state of the random generator (S := S * 134775813 + 1).
void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();

}  // namespace pelnix
