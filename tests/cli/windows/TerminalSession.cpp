#include "TerminalSession.h"

#include <stdexcept>

namespace pelnix::testing {

// The console session is tested through its parts instead (SessionLoopTest,
// ConsoleInputTest).
std::string_view NoTerminalReason() {
    return "Windows has no pseudo-terminal that a test could type on; the libedit session is Linux's";
}

TTerminalSession::TTerminalSession(const std::vector<std::string>&, const std::vector<std::string>&) {
    throw std::runtime_error(std::string(NoTerminalReason()));
}
TTerminalSession::~TTerminalSession() = default;
void TTerminalSession::Type(std::string_view) {}
bool TTerminalSession::WaitFor(std::string_view) { return false; }
int TTerminalSession::Finish() { return -1; }

}  // namespace pelnix::testing
