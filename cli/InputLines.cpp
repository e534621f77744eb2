#include "InputLines.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "IoError.h"

namespace pelnix::cli {

namespace {
constexpr std::size_t BufferSize = 1 << 16;

// Whether a read would return at once (data, the end or an error).
bool ReadyToRead(int fileDescriptor) {
    pollfd request{fileDescriptor, POLLIN, 0};
    int ready;
    do ready = ::poll(&request, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}
}  // namespace

TInputLines::TInputLines(int fileDescriptor, std::function<void()> beforeWait)
    : fileDescriptor_(fileDescriptor), beforeWait_(std::move(beforeWait)), buffer_(new char[BufferSize]) {}

bool TInputLines::Refill() {
    if (ended_) return false;
    if (beforeWait_ && !ReadyToRead(fileDescriptor_)) beforeWait_();
    ssize_t count;
    do count = ::read(fileDescriptor_, buffer_.get(), BufferSize);
    while (count < 0 && errno == EINTR);
    if (count < 0) throw TIoError("read error", errno);
    begin_ = 0;
    end_ = static_cast<std::size_t>(count);
    ended_ = count == 0;
    return !ended_;
}

bool TInputLines::Next(std::string& line) {
    line.clear();
    bool started = false;  // a line has begun, even if it is still empty
    for (;;) {
        if (begin_ == end_ && !Refill()) return started;
        started = true;
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        // The line is appended straight from the buffer: a line of megabytes
        // is held once, in the string.
        if (const void* feed = std::memchr(start, '\n', available)) {
            const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
            line.append(start, length);
            begin_ += length + 1;
            return true;
        }
        line.append(start, available);
        begin_ = end_;
    }
}

}  // namespace pelnix::cli
