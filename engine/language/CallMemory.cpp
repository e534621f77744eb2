/*
 * Prepared definitions are found by exact text in a ring of slots; parameter lists are created on
 * demand.
 */
#include "CallMemory.h"

#include <utility>

namespace pelnix {

std::shared_ptr<const TPreparedDefinition> TCallMemory::FindPrepared(std::string_view definition) const {
    for (const auto& entry : prepared_) {
        if (entry && entry->Definition == definition) return entry;
    }
    return nullptr;
}

void TCallMemory::KeepPrepared(std::shared_ptr<const TPreparedDefinition> prepared) {
    prepared_[nextReplaced_] = std::move(prepared);
    // Replacement follows insertion order, not use: the ninth definition kept overwrites the
    // first.
    nextReplaced_ = (nextReplaced_ + 1) % KeptCount;
}

// Each list has its own allocation, so references survive when a deeper call grows the vector.
TVariableList& TCallMemory::ParameterList(int depth) {
    const auto at = static_cast<std::size_t>(depth);
    while (parameterLists_.size() <= at) parameterLists_.push_back(std::make_unique<TVariableList>());
    return *parameterLists_[at];
}

}  // namespace pelnix
