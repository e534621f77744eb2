// Calls of user-defined functions: argument binding in a temporary registry
// placed in front of the caller's variables.
#pragma once

#include <string>
#include <string_view>

#include "Extended.h"

namespace pelnix {

// Calls running at once before the next one fails with "函数调用嵌套过深".
inline constexpr int MaxNestedCalls = 256;

struct TFunction {
    std::string CallText;    // name(arguments)
    Extended Value = 0;
    std::string Definition;  // name(parameters)=body, blanks removed
};

void EvaluateFunction(TFunction& call);
// The same call given its argument list (the text between the parentheses of
// the call) and the definition, without a TFunction to carry them.
Extended EvaluateCall(std::string_view argumentList, std::string_view definition);

}  // namespace pelnix
