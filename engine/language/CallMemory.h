// What calls of user-defined functions keep from one call to the next: the
// definitions last prepared and one parameter list per depth of calls.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Registries.h"

namespace pelnix {

// The body and the parameter list of a definition, checked and without blanks.
struct TPreparedDefinition {
    std::string Definition;
    std::string Body;
    std::string Parameters;
    int ParameterCount = 0;  // at most; every parameter is closed by a separator
};

class TCallMemory {
public:
    // The same few functions are called again and again, so the last
    // definitions prepared are kept. A call holds its own reference: a
    // nested call may replace the entry meanwhile.
    std::shared_ptr<const TPreparedDefinition> FindPrepared(std::string_view definition) const;
    void KeepPrepared(std::shared_ptr<const TPreparedDefinition> prepared);

    // The list binding the parameters of the call running at depth (0 for
    // the outermost), with the items and the room the last call at that
    // depth left.
    TVariableList& ParameterList(int depth);

    // The calls running at this moment, the outermost included.
    int RunningCalls = 0;

private:
    static constexpr std::size_t KeptCount = 8;
    std::array<std::shared_ptr<const TPreparedDefinition>, KeptCount> prepared_;
    std::size_t nextReplaced_ = 0;
    std::vector<std::unique_ptr<TVariableList>> parameterLists_;
};

}  // namespace pelnix
