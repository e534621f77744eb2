// Pieces of the Calculate path measured alone, to read the corpus figures
// against: the fixed cost of one Calculate, the two number text directions
// that every reduced group passes through, and the floating-point environment
// that every Calculate saves and restores.
#pragma once

namespace pelnix::bench {

inline constexpr const char* FixedCostRun = "parts/Calculate(1)";
inline constexpr const char* WriteNumberRun = "parts/NumberToText";
inline constexpr const char* ReadNumberRun = "parts/TextToNumber";
inline constexpr const char* FloatEnvRun = "parts/TFloatEnvGuard";

void RegisterPartsBenchmarks();

}  // namespace pelnix::bench
