// Places for pelnix-eval's standard streams on which every transfer fails,
// and the error whose reason it should give.
#pragma once

#include "ChildProcess.h"
#include "EvalRunner.h"

namespace pelnix::testing {

struct TBrokenStream {
    TStreamPlace Place;
    int Error;  // errno's value
};

// Linux: the full device. Windows: a file opened for reading only.
TBrokenStream UnwritableOutput(const TTemporaryFolder& folder);
// Linux: a folder. Windows: a file opened for writing only.
TBrokenStream UnreadableInput(const TTemporaryFolder& folder);

}  // namespace pelnix::testing
