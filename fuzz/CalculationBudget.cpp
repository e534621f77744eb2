/*
 * Limits the running time of one input at a time: a scope records the start, and a single
 * background thread polls every 20 ms and requests a cancel once the budget is exceeded. Scopes
 * must not overlap, since they share one start time and one running flag.
 */
#include "CalculationBudget.h"

#include <atomic>
#include <cstdint>
#include <thread>

#include "Cancellation.h"

namespace pelnix::fuzz {

namespace {

using Clock = std::chrono::steady_clock;

// Each input gets a new number, so that a watch begun on one input never
// stops the next.
std::atomic<std::uint64_t> currentInput{0};
std::atomic<bool> running{false};
std::atomic<Clock::rep> startedAt{0};

void Watch() {
    // The last input cancelled, so each gets at most one request; scopes number from 1.
    std::uint64_t stopped = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::uint64_t input = currentInput.load();
        if (!running.load() || input == stopped) continue;
        const Clock::duration elapsed = Clock::now().time_since_epoch() - Clock::duration(startedAt.load());
        if (elapsed > TBudgetScope::Budget && currentInput.load() == input) {
            RequestCancel();
            stopped = input;
        }
    }
}

void StartWatching() {
    // The static's initializer runs once per process; the thread is detached because its loop
    // never returns.
    static const bool started = [] {
        std::thread(Watch).detach();
        return true;
    }();
    (void)started;
}

}  // namespace

TBudgetScope::TBudgetScope() {
    StartWatching();
    // Off first and on last: a new number seen with the old start time could look over budget at
    // once.
    running.store(false);
    ClearCancelRequest();
    startedAt.store(Clock::now().time_since_epoch().count());
    currentInput.fetch_add(1);
    running.store(true);
}

TBudgetScope::~TBudgetScope() {
    running.store(false);
    ClearCancelRequest();
}

}  // namespace pelnix::fuzz
