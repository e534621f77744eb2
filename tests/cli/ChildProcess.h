// A program started by a test, its standard streams files or pipes that the
// test holds: posix_spawn on Linux, CreateProcessW on Windows.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelnix::testing {

// A deadline generous enough that a slow machine never fails a correct program.
inline constexpr std::chrono::seconds GenerousDeadline{60};

// Where one standard stream of the child leads.
struct TStreamPlace {
    enum class TKind {
        Pipe,          // held by the test (input and output only)
        File,          // read for input, made anew for output
        WrongWayFile,  // opened against the stream's direction: every transfer fails
        Discard,       // the null device
    };
    TKind Kind = TKind::Pipe;
    std::string Path;

    static TStreamPlace File(std::string path) { return {TKind::File, std::move(path)}; }
    static TStreamPlace WrongWayFile(std::string path) { return {TKind::WrongWayFile, std::move(path)}; }
    static TStreamPlace Discard() { return {TKind::Discard, {}}; }
};

class TChildProcess {
public:
    // words: the program and its arguments. environment: NAME=value entries,
    // the whole environment on Linux; on Windows they are added to the test's
    // own, which a Windows program needs to start at all.
    TChildProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                  const TStreamPlace& input, const TStreamPlace& output, const TStreamPlace& errors);
    // A child still running is ended.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // To its input pipe.
    void Write(std::string_view text);
    void CloseInput();
    // Reads its output pipe into received until it holds wanted after from.
    // The position just past the first match, or npos when the deadline
    // passed or the child closed its output first.
    std::size_t ReadUntil(std::string& received, std::string_view wanted, std::size_t from = 0);
    // Waits for its end: the exit status, or 128 plus the signal that ended it.
    int Wait();

private:
    struct TParts;
    std::unique_ptr<TParts> parts_;
};

}  // namespace pelnix::testing
