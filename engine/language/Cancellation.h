// Stopping a calculation that runs on another thread. The window asks for the
// stop; the engine looks at the request between steps (each user call, each
// group, each stretch of a long flat text) and unwinds with ECancelled through
// the same guards as any failure, so context, registries and floating-point
// state come back as always.
//
// A calculation may also be given a number of steps: the step past the last
// stops it as a request would. The fuzz targets bound each input this way,
// so that its cost follows its size instead of a clock. The budget belongs
// to the thread that sets it, and with it to the calculations that thread
// runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

#include "Errors.h"

namespace pelnix {

// Raised when a stop was asked for; never shown in an error box.
struct ECancelled : Exception {
    ECancelled() : Exception("cancelled") {}
};

namespace detail {
extern std::atomic<bool> cancelRequested;
// Counted down by every step. A calculation runs from start to end on the
// thread that starts it, so a count per thread is a count per calculation:
// thread_local keeps the budgets of calculations on different threads apart
// without handing a counter down to every step of the innermost loops.
// constinit: no initialisation guard on each use.
extern constinit thread_local std::uint64_t stepsLeft;
inline constexpr std::uint64_t NoStepLimit = std::numeric_limits<std::uint64_t>::max();
}  // namespace detail

// Any thread may ask; the request holds until ClearCancelRequest.
inline void RequestCancel() { detail::cancelRequested.store(true, std::memory_order_relaxed); }
// Called before a calculation starts, on the thread that starts it.
inline void ClearCancelRequest() { detail::cancelRequested.store(false, std::memory_order_relaxed); }

// The steps of what this thread calculates next, over any number of
// calculations, until LiftStepLimit; once they are spent every step stops.
inline void LimitSteps(std::uint64_t steps) { detail::stepsLeft = steps; }
inline void LiftStepLimit() { detail::stepsLeft = detail::NoStepLimit; }

inline void ThrowIfCancelled() {
    if (detail::cancelRequested.load(std::memory_order_relaxed) || detail::stepsLeft == 0) [[unlikely]]
        throw ECancelled();
    --detail::stepsLeft;
}

}  // namespace pelnix
