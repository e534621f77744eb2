// Stopping a calculation that runs on another thread. The window asks for the
// stop; the engine looks at the request between steps (each user call, each
// group, each stretch of a long flat text) and unwinds with ECancelled through
// the same guards as any failure, so context, registries and floating-point
// state come back as always.
#pragma once

#include <atomic>

#include "Errors.h"

namespace pelnix {

// Raised when a stop was asked for; never shown in an error box.
struct ECancelled : Exception {
    ECancelled() : Exception("cancelled") {}
};

namespace detail {
extern std::atomic<bool> cancelRequested;
}

// Any thread may ask; the request holds until ClearCancelRequest.
inline void RequestCancel() { detail::cancelRequested.store(true, std::memory_order_relaxed); }
// Called before a calculation starts, on the thread that starts it.
inline void ClearCancelRequest() { detail::cancelRequested.store(false, std::memory_order_relaxed); }

inline void ThrowIfCancelled() {
    if (detail::cancelRequested.load(std::memory_order_relaxed)) [[unlikely]]
        throw ECancelled();
}

}  // namespace pelnix
