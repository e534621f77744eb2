// Batch use: one answer line for each expression, in order.
#pragma once

#include <string>
#include <vector>

#include "Engine.h"
#include "InputLines.h"
#include "ListLines.h"
#include "Output.h"

namespace pelnix::cli {

// Each returns whether every expression succeeded. A failed read or write
// ends the run with TIoError.
bool RunExpressions(TEngine& engine, const TLists& lists, const std::vector<std::string>& expressions, TOutput& output);
bool RunLines(TEngine& engine, const TLists& lists, TInputLines& input, TOutput& output);

// Standard input to standard output, each answer sent on as soon as the
// next line has not arrived yet.
bool RunStandardInput(TEngine& engine, const TLists& lists, TOutput& output);

}  // namespace pelnix::cli
