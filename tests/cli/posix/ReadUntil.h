// Reading a child's output until an expected text has come, with a deadline
// generous enough that a slow machine never fails a correct program.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "ChildProcess.h"

namespace pelnix::testing {

// Reads from the descriptor into received until it holds wanted after from.
// Returns the position just past the first match, or npos when the deadline
// passed or the other side closed first.
std::size_t ReadUntil(int fileDescriptor, std::string& received, std::string_view wanted, std::size_t from = 0,
                      std::chrono::seconds deadline = GenerousDeadline);

}  // namespace pelnix::testing
