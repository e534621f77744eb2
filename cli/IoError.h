// A failed read or write of the program's own streams or files.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace pelnix::cli {

// what() is the failed step and the system's reason: "write error: No space left on device".
struct TIoError : std::runtime_error {
    TIoError(const std::string& step, int error) : std::runtime_error(step + ": " + std::strerror(error)) {}
};

}  // namespace pelnix::cli
