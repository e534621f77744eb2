// A time budget for one fuzz input. Some short inputs ask for honest work
// beyond any wait (a chain of functions each calling the next twice): such a
// calculation is stopped through the engine's cancel request once its budget
// is spent, so that only a step that never ends, or one that takes a second
// by itself, shows up as a hang.
#pragma once

#include <chrono>

namespace pelnix::fuzz {

// Watches every calculation from its start to its end; a thread of its own
// asks the engine to stop one that overruns.
class TCalculationBudget {
public:
    // Begins the budget of one input.
    static void Start();
    // Ends it; a stop asked for meanwhile is dropped.
    static void Stop();

    static constexpr std::chrono::milliseconds Budget{250};
};

// The budget for the life of one object.
class TBudgetScope {
public:
    TBudgetScope() { TCalculationBudget::Start(); }
    ~TBudgetScope() { TCalculationBudget::Stop(); }
    TBudgetScope(const TBudgetScope&) = delete;
    TBudgetScope& operator=(const TBudgetScope&) = delete;
};

}  // namespace pelnix::fuzz
