// The Calculate path as the calculator window runs it with its start lists.
#pragma once

#include <string>

#include "Engine.h"

namespace pelnix::bench {

// The engine every benchmark calculates with, made at its first use.
TEngine& BenchEngine();

// Registries emptied and refilled from the start lines ("." as the decimal
// separator), text evaluated, value written as number text. Engine errors
// propagate.
std::string CalculateWithStartLists(const std::string& text);

}  // namespace pelnix::bench
