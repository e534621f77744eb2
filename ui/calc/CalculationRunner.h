// Runs one engine call at a time on a worker thread and hands its outcome back
// to the window's thread. The engine is single-threaded: while a calculation
// runs, nothing else may touch the engine's state, so the window copies what
// the calculation needs before it starts and waits for its end.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TCalculationRunner : public QObject {
    Q_OBJECT

public:
    // The engine call; whatever it throws is caught on the worker thread.
    using TWork = std::function<std::string()>;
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
