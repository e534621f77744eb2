// Texts with their blanks left out, copied run by run.
#pragma once

#include <algorithm>
#include <string_view>

namespace pelnix {

// Calls visit with each non-empty run of text between blanks, in order.
// Blanks are rare, so whole runs go to one copy each instead of byte by byte.
template <typename Visit>
void ForEachRunBetweenBlanks(std::string_view text, Visit visit) {
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t blank = std::min(text.find(' ', from), text.size());
        if (blank > from) visit(text.substr(from, blank - from));
        from = blank + 1;
    }
}

}  // namespace pelnix
