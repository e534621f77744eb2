/*
 * Sounds a refusal through one replaceable function, kept in a static built on first use; while
 * empty, the platform beeps.
 */
#include "calc/Beep.h"

#include <QApplication>
#include <utility>

namespace {
std::function<void()>& BeepSound() {
    static std::function<void()> sound;
    return sound;
}
}  // namespace

void Beep() {
    if (BeepSound())
        BeepSound()();
    else
        QApplication::beep();
}

std::function<void()> ReplaceBeep(std::function<void()> sound) {
    return std::exchange(BeepSound(), std::move(sound));
}
