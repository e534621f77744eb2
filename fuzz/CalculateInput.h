// The input of the Calculate targets. Its first line is the expression; each
// further line is a list line: a function line when the text before its
// first "=" (all of it when there is none) holds "(", a variable line
// otherwise. Directive lines let a short input reach the heavy shapes:
//   #comma       the comma is the decimal separator for this input
//   #chain K L   functions ca, cb, ...: K of them, each body calling the next
//                L times, the last giving its argument
//   #params N    ma and mb, N parameters each, calling each other with all of them
// and in the expression "$N" stands for N arguments "1,1,...,1", "$+N" for a
// flat sum of N terms "1+1+...+1" (long enough to be read in stretches, each
// a step). Each target
// bounds these shapes by their size, and the whole input by its steps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelnix::fuzz {

struct TShapeLimits {
    int ChainLength;      // functions of a "#chain"
    int ChainCalls;       // calls of the next function in each of them
    int Parameters;       // of "#params", and arguments of a "$N"
    int Terms;            // of a "$+N"
    std::uint64_t Steps;  // of the engine (LimitSteps) for the whole input
};

// Calculates the input, whose errors are the expected outcome for most text.
void CalculateInput(const std::uint8_t* data, std::size_t size, const TShapeLimits& limits);

}  // namespace pelnix::fuzz
