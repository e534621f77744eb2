// The engine's front door for the window and the command-line evaluator:
// the one engine header they include. It offers the engine object (TEngine),
// Calculate with the start lines, the rules of list lines and list files,
// number text, the built-ins' names, the character classes of the language
// and the errors. The engine's parts, each a library of its own, lie below
// it: language/, transcendental/, number/; the tests include the headers of
// the parts they test.
//
// The road of one calculation, function by function:
//   Calculate (language/CalculateCommand.cpp)
//   -> TExpression::Evaluate -> ReduceParentheses (language/Expression.cpp)
//      -> CallBuiltinFunction (language/Builtins.cpp)
//      -> EvaluateFunction (language/UserFunctions.cpp), back to TExpression::Evaluate
//   -> EvaluateFlat (language/FlatEvaluation.cpp) -> TTokenReader (language/TokenReader.cpp)
//   -> NumberToText (number/NumberText.cpp)
#pragma once

#include "Builtins.h"
#include "CharClasses.h"
#include "CalculateCommand.h"
#include "Cancellation.h"
#include "EngineObject.h"
#include "Errors.h"
#include "ListFileFormat.h"
#include "ListLineRules.h"
#include "NumberText.h"
