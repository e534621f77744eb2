// pelnix-eval as an interactive calculator on a terminal: a prompt, line
// editing, history and completion through libedit.
#pragma once

#include "Engine.h"
#include "ListLines.h"
#include "Output.h"

namespace pelnix::cli {

// Runs the session until :quit or the end of input. TIoError when the
// terminal cannot be read or written.
void RunInteractiveSession(TEngine& engine, const TLists& lists, TOutput& output);

}  // namespace pelnix::cli
