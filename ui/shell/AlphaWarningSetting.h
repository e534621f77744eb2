// The one per-user setting: whether the first-release warning is shown at the
// next start. It is the value "DisplayAlphaWarning" (1 show, 0 do not; any
// non-zero number counts as show) of organisation "Korvane", application
// "Pelnix": a REG_DWORD in the registry on Windows, elsewhere a line of an INI
// file standing in for the key (shell/SettingsStore.h).
#pragma once

inline constexpr const char* DisplayAlphaWarningName = "DisplayAlphaWarning";

// The first-release check. On the first start (no settings file yet) it
// writes 1 and answers true; otherwise it answers whether the stored number is
// non-zero. Raises pelnix::ERegistryException when the value cannot be
// written, is missing, or is not a 32-bit number.
bool AlphaWarningDue();

// Stores the warning dialog's choice. ERegistryException when the write fails.
void StoreDisplayAlphaWarning(bool display);
