// The end of a child process on Linux.
#pragma once

namespace pelnix::testing {

// Waits for the child; its exit status, or 128 plus the signal that ended it.
int ExitStatusOf(int child);

}  // namespace pelnix::testing
