// A minimal hand-written recursive-descent evaluator in long double: the
// yardstick for the Calculate path, not part of the calculator. It knows the
// calculator's start lists (pi, g; pyth, reci, child_count) as fixed names and
// the operators and built-ins that the corpus uses.
#pragma once

#include <string>
#include <string_view>

namespace pelnix::bench {

// The value of text; throws std::runtime_error on anything it cannot read.
long double ReferenceEvaluate(std::string_view text);

// Reads, evaluates and writes the value with 15 significant digits: the same
// one-shot work as a Calculate.
std::string ReferenceCalculate(std::string_view text);

}  // namespace pelnix::bench
