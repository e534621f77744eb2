// The Calculate path as the calculator window runs it with its start lists.
#pragma once

#include <string>

namespace pelnix::bench {

// Registries emptied and refilled from the start lines ("." as the decimal
// separator), text evaluated, value written as number text. Engine errors
// propagate.
std::string CalculateWithStartLists(const std::string& text);

}  // namespace pelnix::bench
