// The lines of an input stream, split at line feeds (LF or CR LF).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace pelnix::cli {

class TInputLines {
public:
    // beforeWait runs before a read that would have to wait for more input:
    // the place to send out what is buffered for whoever waits for it.
    explicit TInputLines(int fileDescriptor, std::function<void()> beforeWait = {});

    // The next line without its line end (LF, or CR LF); false at the end.
    // A final line end makes no extra line. TIoError "read error" on failure.
    bool Next(std::string& line);

private:
    // More bytes into the buffer; false at the end of the input.
    bool Refill();

    int fileDescriptor_;
    std::function<void()> beforeWait_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

}  // namespace pelnix::cli
