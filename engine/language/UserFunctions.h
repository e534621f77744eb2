// Calls of user-defined functions: argument binding in a temporary registry
// placed in front of the caller's variables.
#pragma once

#include <string_view>

#include "EngineObject.h"
#include "Extended.h"

namespace pelnix {

// Calls running at once before the next one fails with "函数调用嵌套过深".
inline constexpr int MaxNestedCalls = 256;

// One call: both texts are read where they lie and must outlive the call.
struct TFunction {
    std::string_view CallText;    // name(arguments)
    Extended Value = 0;
    std::string_view Definition;  // name(parameters)=body
};

// Evaluates the call in scope: its arguments in the scope's context, its body
// in a scope of its own, whose variables are its parameters in front of the
// scope's variables.
void EvaluateFunction(const TScope& scope, TFunction& call);

}  // namespace pelnix
