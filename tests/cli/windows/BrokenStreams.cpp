#include "BrokenStreams.h"

#include <cerrno>

namespace pelnix::testing {

// Windows has no full device; a handle without the right to write fails
// every write as surely.
TBrokenStream UnwritableOutput(const TTemporaryFolder& folder) {
    return {TStreamPlace::WrongWayFile(folder / "output"), EACCES};
}

TBrokenStream UnreadableInput(const TTemporaryFolder& folder) {
    return {TStreamPlace::WrongWayFile(folder / "input"), EACCES};
}

}  // namespace pelnix::testing
