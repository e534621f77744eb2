// The state that the software build's arithmetic depends on: only the
// accumulated error flags of SoftExtended. It always rounds to nearest, and
// no processor register plays any part.
#pragma once

#include "SoftExtended.h"

namespace pelnix {

struct TFloatState {
    unsigned Flags;  // SoftFlags()
    bool operator==(const TFloatState&) const = default;
};

inline TFloatState ReadFloatState() { return {SoftFlags()}; }
inline void RestoreFloatState(const TFloatState& state) { SetSoftFlags(state.Flags); }

inline bool RoundsToNearest() { return true; }
// SoftExtended always computes at 64 bits, to nearest.
inline void SetCalculationControl(const TFloatState&) {}

// There is no other rounding mode to set or put back.
inline constexpr int NearestRounding = 0;
inline int ReadRoundingMode() { return NearestRounding; }
inline void SetRoundingMode(int) {}

}  // namespace pelnix
