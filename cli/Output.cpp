#include "Output.h"

#include <cerrno>
#include <unistd.h>

#include "IoError.h"

namespace pelnix::cli {

namespace {
// Large enough that a million short answers take few system calls.
constexpr std::size_t BlockSize = 1 << 16;
}

void TOutput::Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= BlockSize) Flush();
}

void TOutput::WriteLine(std::string_view text) {
    buffer_.append(text);
    buffer_.push_back('\n');
    if (buffer_.size() >= BlockSize) Flush();
}

void TOutput::Flush() {
    std::size_t written = 0;
    while (written < buffer_.size()) {
        const ssize_t count = ::write(fileDescriptor_, buffer_.data() + written, buffer_.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            buffer_.clear();  // reported once, not again at the close
            throw TIoError("write error", error);
        }
        written += static_cast<std::size_t>(count);
    }
    buffer_.clear();
}

void TOutput::Close() {
    Flush();
    // A descriptor that was closed from the start took no text (the flush
    // would have failed), so there is nothing to lose.
    if (::close(fileDescriptor_) != 0 && errno != EINTR && errno != EBADF) throw TIoError("write error", errno);
}

}  // namespace pelnix::cli
