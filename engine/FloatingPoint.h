// The floating-point layer: the no-value NaN, the processor-style errors and
// the integer conversions, all without signals or unmasked exceptions.
#pragma once

#include <cfenv>
#include <cstdint>

namespace pelnix {

// The x87 real indefinite: sign set, exponent all ones, significand C000...0.
long double NoValue();

[[noreturn]] void RaiseInvalidOp();   // EInvalidOp "Invalid floating point operation"
[[noreturn]] void RaiseZeroDivide();  // EZeroDivide "Floating point division by zero"
[[noreturn]] void RaiseOverflow();    // EOverflow "Floating point overflow"
[[noreturn]] void RaiseDivByZero();   // EDivByZero "Division by zero"

// A computed result passed on: an infinity is an overflow. A NaN that the
// operands did not carry (operandsHadNaN false) is an invalid operation.
long double CheckedResult(long double result, bool operandsHadNaN);

// x cut toward zero to int64; NaN or an integer part outside int64 is invalid.
std::int64_t TruncToInt64(long double x);
// x rounded to the nearest int64, ties to even; outside int64 is invalid.
std::int64_t RoundToInt64(long double x);

// The parts of the floating-point environment that a calculation may change:
// rounding modes, precision, exception masks and status flags.
// The state is read register by register, which costs a few cycles, where
// saving and loading the whole environment (fegetenv, fesetenv) costs more
// than a short calculation. long double is the x87 extended type (see
// NoValue), so the engine runs on x86 only.
struct TFloatState {
    std::uint16_t X87Control;  // x87 rounding, precision and masks
    std::uint16_t X87Flags;    // x87 exception flags, the six low bits
    std::uint32_t Mxcsr;       // SSE rounding, masks, flags, DAZ and FTZ
    bool operator==(const TFloatState&) const = default;
};

TFloatState ReadFloatState();
// Writes back the registers that differ from state; usually none or one.
void RestoreFloatState(const TFloatState& state);

// True when the x87 unit, which does the long double arithmetic, rounds to
// nearest; a cheap read of the control word.
bool RoundsToNearest();

// Saves the floating-point environment (rounding mode, status flags) and puts
// it back when it goes out of scope, on success and on failure alike.
class TFloatEnvGuard {
public:
    TFloatEnvGuard() : saved_(ReadFloatState()) {}
    ~TFloatEnvGuard() { RestoreFloatState(saved_); }
    TFloatEnvGuard(const TFloatEnvGuard&) = delete;
    TFloatEnvGuard& operator=(const TFloatEnvGuard&) = delete;

private:
    TFloatState saved_;
};

}  // namespace pelnix
