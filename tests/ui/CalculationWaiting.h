// Calculate runs on a worker thread: a test that presses it waits for its end
// before it reads the result box or the error box.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include "calc/CalcWindow.h"

inline void AwaitCalculation(const TCalc& calc) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calc.Calculating(); }, 60000));
}
