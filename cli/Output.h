// Standard output of pelnix-eval: written in blocks, and every failure seen.
#pragma once

#include <string>
#include <string_view>

namespace pelnix::cli {

class TOutput {
public:
    explicit TOutput(int fileDescriptor) : fileDescriptor_(fileDescriptor) {}

    // Buffered; a full buffer goes out at once. TIoError "write error" on failure.
    void Write(std::string_view text);
    void WriteLine(std::string_view text);
    // Everything buffered goes out; TIoError on failure.
    void Flush();
    // Flushes and closes the descriptor, so a failure that shows only at the
    // close is not taken for success either.
    void Close();

private:
    int fileDescriptor_;
    std::string buffer_;
};

}  // namespace pelnix::cli
