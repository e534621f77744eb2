/*
 * Collects what a descriptor delivers, searching the text already received before it polls and
 * reads again, so a match may span two blocks.
 */
#include "ReadUntil.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace pelnix::testing {

std::size_t ReadUntil(int fileDescriptor, std::string& received, std::string_view wanted, std::size_t from,
                      std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const std::size_t found = received.find(wanted, from);
        if (found != std::string::npos) return found + wanted.size();
        // Cut to whole milliseconds: with 0.4 ms left the count is 0 and the wait is over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::string::npos;
        pollfd request{fileDescriptor, POLLIN, 0};
        const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
        // A signal may end the poll early; the next round works out the remaining time from the
        // fixed end, so retries don't lengthen the wait.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::string::npos;
        char block[4096];
        const ssize_t count = ::read(fileDescriptor, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::string::npos;  // closed (a pseudo-terminal says EIO)
        received.append(block, static_cast<std::size_t>(count));
    }
}

}  // namespace pelnix::testing
