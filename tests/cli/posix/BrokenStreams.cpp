/*
 * Pairs a path whose use must fail with the errno expected: writing to /dev/full, reading a
 * directory.
 */
#include "BrokenStreams.h"

#include <cerrno>

namespace pelnix::testing {

TBrokenStream UnwritableOutput(const TTemporaryFolder&) { return {TStreamPlace::File("/dev/full"), ENOSPC}; }

TBrokenStream UnreadableInput(const TTemporaryFolder&) { return {TStreamPlace::File("/"), EISDIR}; }

}  // namespace pelnix::testing
