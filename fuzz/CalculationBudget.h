// The work of one fuzz input, bounded by its steps rather than a clock. Some
// short inputs ask for honest work beyond any wait (a chain of functions
// each calling the next twice): the engine stops such a calculation at the
// step past its budget (LimitSteps), where a stop from the window would
// stop it, so that every input costs about the same each time it runs, and
// only a step that never ends or one far too slow shows up as a hang.
#pragma once

#include <cstdint>

#include "Engine.h"

namespace pelnix::fuzz {

// The budget of one input, for the life of one object; it spans every
// calculation the input makes with the engine.
class TBudgetScope {
public:
    TBudgetScope(TEngine& engine, std::uint64_t steps) : engine_(engine) {
        engine_.Stops.ClearCancelRequest();
        engine_.Stops.LimitSteps(steps);
    }
    ~TBudgetScope() { engine_.Stops.LiftStepLimit(); }
    TBudgetScope(const TBudgetScope&) = delete;
    TBudgetScope& operator=(const TBudgetScope&) = delete;

private:
    TEngine& engine_;
};

}  // namespace pelnix::fuzz
