// A time budget for one fuzz input. Some short inputs ask for honest work
// beyond any wait (a chain of functions each calling the next twice): such a
// calculation is stopped through the engine's cancel request once its budget
// is spent, so that only a step that never ends, or one that takes a second
// by itself, shows up as a hang.
#pragma once

#include <chrono>

namespace pelnix::fuzz {

// The budget of one input, for the life of one object: a thread of its own
// watches every calculation from its start to its end and asks the engine to
// stop one that overruns. A stop asked for meanwhile is dropped at the end.
class TBudgetScope {
public:
    TBudgetScope();
    ~TBudgetScope();
    TBudgetScope(const TBudgetScope&) = delete;
    TBudgetScope& operator=(const TBudgetScope&) = delete;

    static constexpr std::chrono::milliseconds Budget{250};
};

}  // namespace pelnix::fuzz
