// Runs one engine call at a time on a worker thread and hands its outcome back
// to the window's thread. The runner owns the window's engine, which only the
// running calculation touches: the work gets its own copy of the lists, the
// text and the separator before it starts, so the window never waits for it.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Engine.h"

class TCalculationRunner : public QObject {
    Q_OBJECT

public:
    // The engine call; whatever it throws is caught on the worker thread.
    using TWork = std::function<std::string(pelnix::TEngine& engine)>;
    // Called on the window's thread with the value or the error (never both).
    using TDone = std::function<void(const std::string& value, std::exception_ptr error)>;

    explicit TCalculationRunner(QObject* parent = nullptr);
    // Cancels a running calculation and waits for its end; done is not called.
    ~TCalculationRunner() override;

    // Starts work when no calculation runs and waits up to grace for it, so a
    // quick calculation ends before the window sees its next event. Answers
    // whether it is still running; done is called once it ends.
    bool Start(TWork work, TDone done, std::chrono::milliseconds grace);
    bool Running() const { return worker.joinable(); }
    // Asks the running calculation to stop; it ends as failed by ECancelled.
    void Cancel();

    // The engine the work is given; read it only while no calculation runs.
    pelnix::TEngine Engine;

private:
    void Finish(unsigned calculation);

    std::thread worker;
    TDone done;
    // Counts the calculations, so that a late notice of an earlier one's end
    // is told apart from the running one.
    unsigned calculations = 0;
    std::mutex outcomeLock;
    std::condition_variable ended;
    bool hasEnded = false;
    std::string value;
    std::exception_ptr error;
};
