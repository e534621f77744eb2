// Calculate runs on a worker thread: a test that presses it waits for its end
// before it reads the result box or the error box.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include "calc/CalcWindow.h"

// How long a check waits for something the window does at once: long enough
// for a machine busy with builds; the speed itself is for the benchmarks.
inline constexpr int LoadedMachineWait = 20000;

inline void AwaitCalculation(const TCalc& calc) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calc.Calculating(); }, 60000));
}
