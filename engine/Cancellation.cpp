/*
 * Holds the one stop flag that the header's inline functions share.
 */
#include "Cancellation.h"

namespace pelnix::detail {

std::atomic<bool> cancelRequested{false};

}  // namespace pelnix::detail
