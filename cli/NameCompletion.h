// Completion of the names an expression can use: built-in functions,
// variables and user-defined functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ListLines.h"

namespace pelnix::cli {

// Every name the lists and the built-ins offer, sorted, each once; a function
// name ends in "(", so that completing it opens the call.
std::vector<std::string> CompletableNames(const TLists& lists);

// Where the name that ends at the end of text begins.
std::size_t NameStart(std::string_view text);

struct TCompletion {
    std::string Insert;                // what follows the typed part, as far as all choices agree
    std::vector<std::string> Choices;  // the names that start with it, when more than one
};

TCompletion Complete(std::string_view typed, const std::vector<std::string>& names);

}  // namespace pelnix::cli
