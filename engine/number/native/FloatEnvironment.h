// The processor state that the native build's arithmetic depends on: the x87
// unit, which computes the extended values, and the SSE unit. Only this file
// and its implementation touch processor registers.
#pragma once

#include <cfenv>
#include <cstdint>

namespace pelnix {

// The parts of the floating-point environment that a calculation may change:
// rounding modes, precision, exception masks and status flags.
// The state is read register by register, which costs a few cycles, where
// saving and loading the whole environment (fegetenv, fesetenv) costs more
// than a short calculation.
struct TFloatState {
    std::uint16_t X87Control;  // x87 rounding, precision and masks
    std::uint16_t X87Flags;    // x87 exception flags, the six low bits
    std::uint32_t Mxcsr;       // SSE rounding, masks, flags, DAZ and FTZ
    bool operator==(const TFloatState&) const = default;
};

TFloatState ReadFloatState();
// Writes back the registers that differ from state; usually none or one.
void RestoreFloatState(const TFloatState& state);

// True when the x87 unit, which does the extended arithmetic, rounds to
// nearest; a cheap read of the control word.
bool RoundsToNearest();

// Sets the processor, found in the given state, to what the engine computes
// with: the x87 at 64-bit precision, rounding to nearest, and every x87 and
// SSE exception masked, so that an error is a result the engine checks and
// never a trap. A thread need not start that way (Windows starts its threads
// at 53 bits, and DLLs loaded into a process may unmask exceptions); when it
// does, nothing is written.
void SetCalculationControl(const TFloatState& found);

// The rounding mode as <cfenv> names it; the engine computes with
// NearestRounding.
inline constexpr int NearestRounding = FE_TONEAREST;
inline int ReadRoundingMode() { return std::fegetround(); }
inline void SetRoundingMode(int mode) { std::fesetround(mode); }

}  // namespace pelnix
