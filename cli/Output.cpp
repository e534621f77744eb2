#include "Output.h"

#include <cerrno>

#include "IoError.h"
#include "Streams.h"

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
    try {
        WriteAll(fileDescriptor_, buffer_);
    } catch (const TIoError&) {
        buffer_.clear();  // reported once, not again at the close
        throw;
    }
    buffer_.clear();
}

void TOutput::Close() {
    Flush();
    // A descriptor that was closed from the start took no text (the flush
    // would have failed), so there is nothing to lose.
    const int error = CloseDescriptor(fileDescriptor_);
    if (error != 0 && error != EINTR && error != EBADF) throw TIoError("write error", error);
}

}  // namespace pelnix::cli
