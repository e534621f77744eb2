/*
 * Wraps the system's calls on descriptors: reads, writes and polls interrupted by a signal are
 * made again, and other read and write failures become a TIoError.
 */
#include "Streams.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "IoError.h"

namespace pelnix::cli {

void PrepareStandardStreams() {}

bool IsTerminal(int fileDescriptor) { return ::isatty(fileDescriptor) != 0; }

bool ReadyToRead(int fileDescriptor) {
    pollfd request{fileDescriptor, POLLIN, 0};
    int ready;
    // A timeout of 0 makes this a mere look. The end of a pipe and errors are reported even though
    // only POLLIN is asked for.
    do ready = ::poll(&request, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

std::size_t ReadSome(int fileDescriptor, char* buffer, std::size_t size) {
    ssize_t count;
    do count = ::read(fileDescriptor, buffer, size);
    while (count < 0 && errno == EINTR);
    if (count < 0) throw TIoError("read error", errno);
    return static_cast<std::size_t>(count);
}

void WriteAll(int fileDescriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part: if 4 of 10 bytes went out, the next call offers the other 6.
        const ssize_t count = ::write(fileDescriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw TIoError("write error", errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

// An interrupted close is not repeated, since the number may already belong to another file.
int CloseDescriptor(int fileDescriptor) { return ::close(fileDescriptor) == 0 ? 0 : errno; }

void WriteErrorText(std::string_view text) {
    try {
        WriteAll(StandardError, text);
    } catch (const TIoError&) {
    }
}

}  // namespace pelnix::cli
