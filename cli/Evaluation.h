// One Calculate of pelnix-eval: the lists in force and the line it prints.
#pragma once

#include <string>

#include "Engine.h"
#include "EvalOptions.h"
#include "ListLines.h"

namespace pelnix::cli {

struct TAnswer {
    std::string Text;  // the value as number text, or "error: " and the error box's text
    bool Succeeded = false;
};

// The lists a run starts with: the window's start lines unless --empty, then
// the lines of the list files, of --var and of --func. TUsageError from a
// list file.
TLists StartLists(const TEvalOptions& options, char decimalSeparator);

// Calculate with the lists: the registries are refilled from them and the
// expression evaluated. Never throws an error of the calculation.
TAnswer Answer(TEngine& engine, const TLists& lists, const std::string& expression);

// Whether the registries take the lists: the answer of a calculation that
// uses nothing but them.
TAnswer CheckLists(TEngine& engine, const TLists& lists);

}  // namespace pelnix::cli
