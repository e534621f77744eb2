// Stopping a calculation. The window asks for the stop from its own thread
// while the calculation runs on a worker; the engine looks at the request
// between steps (each user call, each group, each list line, each stretch of
// a long flat text) and unwinds with ECancelled through the same guards as
// any failure, so context, registries and floating-point state come back as
// always.
//
// A calculation may also be given a number of steps: the step past the last
// stops it as a request would. The fuzz targets bound each input this way,
// so that its cost follows its size instead of a clock. Request and budget
// belong to one engine, and with it to the calculations that engine runs.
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

class TStops {
public:
    // Any thread may ask; the request holds until ClearCancelRequest.
    void RequestCancel() { cancelRequested_.store(true, std::memory_order_relaxed); }
    // Called before a calculation starts, on the thread that starts it.
    void ClearCancelRequest() { cancelRequested_.store(false, std::memory_order_relaxed); }

    // The steps of what the engine calculates next, over any number of
    // calculations, until LiftStepLimit; once they are spent every step stops.
    void LimitSteps(std::uint64_t steps) { stepsLeft_ = steps; }
    void LiftStepLimit() { stepsLeft_ = NoStepLimit; }

    // One step: raises ECancelled when a stop was asked for or the budget is spent.
    void ThrowIfCancelled() {
        if (cancelRequested_.load(std::memory_order_relaxed) || stepsLeft_ == 0) [[unlikely]]
            throw ECancelled();
        --stepsLeft_;
    }

private:
    static constexpr std::uint64_t NoStepLimit = std::numeric_limits<std::uint64_t>::max();
    std::atomic<bool> cancelRequested_{false};
    // Counted down only by the thread that calculates.
    std::uint64_t stepsLeft_ = NoStepLimit;
};

}  // namespace pelnix
