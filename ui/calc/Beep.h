// The system's default beep, which the list editors sound when they refuse a
// typed character. Tests replace the sound to count it.
#pragma once

#include <functional>

void Beep();

// Makes Beep call sound instead of the platform's beep (an empty function
// restores it) and returns the function used until now.
std::function<void()> ReplaceBeep(std::function<void()> sound);
