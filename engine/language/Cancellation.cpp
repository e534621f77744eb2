/*
 * Defines one stop flag shared by all threads and a step counter per thread.
 */
#include "Cancellation.h"

namespace pelnix::detail {

std::atomic<bool> cancelRequested{false};
constinit thread_local std::uint64_t stepsLeft = NoStepLimit;

}  // namespace pelnix::detail
