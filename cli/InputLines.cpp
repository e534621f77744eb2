#include "InputLines.h"

#include <cstring>

#include "LineEnd.h"
#include "Streams.h"

namespace pelnix::cli {

namespace {
constexpr std::size_t BufferSize = 1 << 16;
}  // namespace

TInputLines::TInputLines(int fileDescriptor, std::function<void()> beforeWait)
    : fileDescriptor_(fileDescriptor), beforeWait_(std::move(beforeWait)), buffer_(new char[BufferSize]) {}

bool TInputLines::Refill() {
    if (ended_) return false;
    if (beforeWait_ && !ReadyToRead(fileDescriptor_)) beforeWait_();
    const std::size_t count = ReadSome(fileDescriptor_, buffer_.get(), BufferSize);
    begin_ = 0;
    end_ = count;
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
            DropCarriageReturn(line);
            return true;
        }
        line.append(start, available);
        begin_ = end_;
    }
}

}  // namespace pelnix::cli
