#include "TerminalSession.h"

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

#include "EvalRunner.h"
#include "ExitStatus.h"
#include "ReadUntil.h"

namespace pelnix::testing {

std::string_view NoTerminalReason() { return {}; }

TTerminalSession::TTerminalSession(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment) {
    // Everything the child needs is made before the fork.
    TEvalCommand command(arguments, environment);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 120;
    const pid_t child = forkpty(&terminal_, nullptr, nullptr, &size);
    if (child < 0) throw std::runtime_error("cannot open a pseudo-terminal");
    if (child == 0) {
        execve(command.Program(), command.Argv(), command.Envp());
        _exit(127);
    }
    child_ = child;
}

TTerminalSession::~TTerminalSession() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        ExitStatusOf(child_);
    }
    close(terminal_);
}

void TTerminalSession::Type(std::string_view keys) {
    if (write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type on the pseudo-terminal");
}

bool TTerminalSession::WaitFor(std::string_view wanted) {
    const std::size_t end = ReadUntil(terminal_, shown_, wanted, waitedUpTo_);
    if (end == std::string::npos) return false;
    waitedUpTo_ = end;
    return true;
}

int TTerminalSession::Finish() {
    // What is left to show, up to the close of the terminal's other side.
    ReadUntil(terminal_, shown_, std::string_view("\0end", 4), shown_.size());
    // A program that is still there after the deadline is ended, so that the
    // test fails rather than waits for ever.
    pollfd closed{terminal_, 0, 0};
    if (poll(&closed, 1, 0) != 1 || !(closed.revents & POLLHUP)) kill(child_, SIGKILL);
    const int status = ExitStatusOf(child_);
    child_ = -1;
    return status;
}

}  // namespace pelnix::testing
