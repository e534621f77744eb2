// The engine's front door for the window, the command-line evaluator and the
// tests: the one engine header they include. The engine's parts, each a
// library of its own, lie below it: language/, transcendental/, number/.
// The road of one calculation: Calculate -> TExpression::Evaluate ->
// ReduceParentheses (built-ins, EvaluateFunction) -> EvaluateFlat -> NumberToText.
#pragma once

#include "Builtins.h"
#include "CalculateCommand.h"
#include "Cancellation.h"
#include "CharClasses.h"
#include "Errors.h"
#include "Expression.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Random.h"
#include "Registries.h"
#include "StringCollection.h"
#include "UserFunctions.h"
