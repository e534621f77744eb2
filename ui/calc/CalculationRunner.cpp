/*
 * Runs one piece of work at a time on its own thread and hands the outcome to a callback. Start
 * waits for the grace time: work that ends within it is finished there and Start returns false,
 * otherwise Start returns true and a queued call finishes it later. Both routes meet in Finish.
 */
#include "calc/CalculationRunner.h"

#include <cfenv>
#include <utility>

#include "Engine.h"

TCalculationRunner::TCalculationRunner(QObject* parent) : QObject(parent) {}

TCalculationRunner::~TCalculationRunner() {
    if (!Running()) return;
    // Without the request, join would wait for the whole calculation.
    Engine.Stops.RequestCancel();
    worker.join();
}

bool TCalculationRunner::Start(TWork work, TDone whenDone, std::chrono::milliseconds grace) {
    if (Running()) return true;
    done = std::move(whenDone);
    hasEnded = false;
    value.clear();
    error = nullptr;
    const unsigned calculation = ++calculations;
    // A cancel that came after the last work had ended would otherwise stop this one.
    Engine.Stops.ClearCancelRequest();
    // The worker computes in the floating-point environment the engine set up.
    std::fenv_t environment;
    std::fegetenv(&environment);
    worker = std::thread([this, work = std::move(work), environment, calculation] {
        std::fesetenv(&environment);
        std::string result;
        std::exception_ptr failure;
        try {
            result = work(Engine);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(outcomeLock);
            value = std::move(result);
            error = failure;
            hasEnded = true;
        }
        ended.notify_one();
        QMetaObject::invokeMethod(this, [this, calculation] { Finish(calculation); },
                                  Qt::QueuedConnection);
    });
    {
        std::unique_lock lock(outcomeLock);
        if (!ended.wait_for(lock, grace, [this] { return hasEnded; })) return true;
    }
    Finish(calculation);
    return false;
}

void TCalculationRunner::Cancel() {
    if (Running()) Engine.Stops.RequestCancel();
}

void TCalculationRunner::Finish(unsigned calculation) {
    // Work finished within the grace time still has its queued call pending. If calculation 2 has
    // started when the call for 1 arrives, 1 != 2 and it is dropped.
    if (calculation != calculations || !Running()) return;
    worker.join();
    // The outcome is the worker's no more: hand it over and forget it.
    TDone whenDone = std::move(done);
    // Emptied before the callback runs, so a Start made from it is not overwritten afterwards.
    done = nullptr;
    const std::string result = std::move(value);
    const std::exception_ptr failure = std::exchange(error, nullptr);
    whenDone(result, failure);
}
