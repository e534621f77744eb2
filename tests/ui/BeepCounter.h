// Counts the beeps sounded while it lives instead of sounding them.
#pragma once

#include <functional>

#include "calc/Beep.h"

class TBeepCounter {
public:
    TBeepCounter() : Previous(ReplaceBeep([this] { ++Count; })) {}
    ~TBeepCounter() { ReplaceBeep(Previous); }
    TBeepCounter(const TBeepCounter&) = delete;
    TBeepCounter& operator=(const TBeepCounter&) = delete;

    int Count = 0;

private:
    std::function<void()> Previous;
};
