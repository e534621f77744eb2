// pelnix-eval on a pseudo-terminal of the test, as a person would run it:
// keys are typed, and the test waits until the screen shows what it expects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelnix::testing {

// Why sessions on a terminal cannot be driven here; empty where they can.
std::string_view NoTerminalReason();

class TTerminalSession {
public:
    TTerminalSession(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    ~TTerminalSession();
    TTerminalSession(const TTerminalSession&) = delete;
    TTerminalSession& operator=(const TTerminalSession&) = delete;

    void Type(std::string_view keys);
    // Waits until the terminal shows wanted after the last text waited for;
    // false when the deadline passed first.
    bool WaitFor(std::string_view wanted);
    // Everything the terminal showed so far: standard output and standard error.
    const std::string& Shown() const { return shown_; }
    // Waits for the end of the program (reading what it still shows): its exit status.
    int Finish();

private:
    int child_ = -1;
    int terminal_ = -1;
    std::string shown_;
    std::size_t waitedUpTo_ = 0;
};

}  // namespace pelnix::testing
