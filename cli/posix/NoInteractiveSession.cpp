// The interactive session of a build without libedit: the terminal is read
// line by line, as a pipe would be.
#include <cstdio>

#include "BatchRun.h"
#include "InteractiveSession.h"

namespace pelnix::cli {

void RunInteractiveSession(TEngine& engine, const TLists& lists, TOutput& output) {
    std::fputs("pelnix-eval: interactive use is not available in this build; reading lines as from a pipe\n", stderr);
    RunStandardInput(engine, lists, output);
}

}  // namespace pelnix::cli
