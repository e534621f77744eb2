// The engine's front door for the window, the command-line evaluator and the
// tests. The road of one calculation: Calculate -> TExpression::Evaluate ->
// ReduceParentheses (built-ins, EvaluateFunction) -> EvaluateFlat -> NumberToText.
#pragma once

#include "Builtins.h"
#include "CalculateCommand.h"
#include "Cancellation.h"
#include "Errors.h"
#include "Expression.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Random.h"
#include "Registries.h"
#include "StringCollection.h"
#include "UserFunctions.h"
