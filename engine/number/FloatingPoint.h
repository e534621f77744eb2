// The floating-point layer: the no-value NaN, the processor-style errors and
// the integer conversions, all without signals or unmasked exceptions.
#pragma once

#include <cstdint>

#include "Extended.h"
#include "FloatEnvironment.h"

namespace pelnix {

// The x87 real indefinite: sign set, exponent all ones, significand C000...0.
inline Extended NoValue() { return RealIndefinite; }

[[noreturn]] void RaiseInvalidOp();   // EInvalidOp "Invalid floating point operation"
[[noreturn]] void RaiseZeroDivide();  // EZeroDivide "Floating point division by zero"
[[noreturn]] void RaiseOverflow();    // EOverflow "Floating point overflow"
[[noreturn]] void RaiseDivByZero();   // EDivByZero "Division by zero"

// A computed result passed on: an infinity is an overflow. A NaN that the
// operands did not carry (operandsHadNaN false) is an invalid operation.
Extended CheckedResult(Extended result, bool operandsHadNaN);

// x cut toward zero to int64; NaN or an integer part outside int64 is invalid.
std::int64_t IntegerPart(Extended x);
// x rounded to the nearest int64, ties to even; outside int64 is invalid.
std::int64_t RoundToInt64(Extended x);

// Saves the floating-point environment (rounding mode, status flags) and puts
// it back when it goes out of scope, on success and on failure alike.
class TFloatEnvGuard {
public:
    TFloatEnvGuard() : saved_(ReadFloatState()) {}
    ~TFloatEnvGuard() { RestoreFloatState(saved_); }
    TFloatEnvGuard(const TFloatEnvGuard&) = delete;
    TFloatEnvGuard& operator=(const TFloatEnvGuard&) = delete;

protected:
    const TFloatState& Saved() const { return saved_; }

private:
    TFloatState saved_;
};

// The guard of a calculation: besides saving the environment, it sets the
// precision, rounding and exception masks the engine computes with, whatever
// the thread it runs on was left with; the caller's settings come back at the
// end.
class TCalculationEnvGuard : public TFloatEnvGuard {
public:
    TCalculationEnvGuard() { SetCalculationControl(Saved()); }
};

}  // namespace pelnix
