/*
 * Starts a program with chosen arguments, environment and standard streams, and lets a test talk
 * to it through pipes. The constructor turns each stream's place into an action that posix_spawn
 * carries out in the child, and keeps the test's end of every pipe. Write, ReadUntil and
 * CloseInput work on those ends, Wait collects the exit status, and the destructor kills and reaps
 * a child that was not waited for.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "ExitStatus.h"
#include "ReadUntil.h"

namespace pelnix::testing {

namespace {

// The pointers lead into texts, which must stay alive and unchanged while they are used.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Sets the child's descriptor up from the place; for a pipe, the test's end
// (the child's end joins childEnds, to be closed once the child has it).
int Arrange(posix_spawn_file_actions_t& actions, int target, const TStreamPlace& place, std::vector<int>& childEnds) {
    const bool input = target == 0;
    switch (place.Kind) {
    case TStreamPlace::TKind::Pipe: {
        int ends[2];
        // Close-on-exec keeps both original ends out of the child; only the copy made by dup2
        // survives there. Otherwise the child would hold the writing end of its own input and
        // never see it end.
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        const int childEnd = input ? ends[0] : ends[1];
        posix_spawn_file_actions_adddup2(&actions, childEnd, target);
        childEnds.push_back(childEnd);
        return input ? ends[1] : ends[0];
    }
    case TStreamPlace::TKind::File:
        posix_spawn_file_actions_addopen(&actions, target, place.Path.c_str(),
                                         input ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
        return -1;
    case TStreamPlace::TKind::WrongWayFile:
        // Opening succeeds, but in the opposite direction, so it is the child's first read or
        // write that fails.
        posix_spawn_file_actions_addopen(&actions, target, place.Path.c_str(),
                                         (input ? O_WRONLY : O_RDONLY) | O_CREAT, 0600);
        return -1;
    case TStreamPlace::TKind::Discard:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", input ? O_RDONLY : O_WRONLY, 0);
        return -1;
    }
    return -1;
}

// The reset to -1 lets the destructor come after CloseInput without closing a descriptor twice.
void CloseIfOpen(int& fileDescriptor) {
    if (fileDescriptor >= 0) close(fileDescriptor);
    fileDescriptor = -1;
}

}  // namespace

struct TChildProcess::TParts {
    pid_t Child = -1;
    int Input = -1;   // the test's ends of pipes
    int Output = -1;
    int Errors = -1;
};

TChildProcess::TChildProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                             const TStreamPlace& input, const TStreamPlace& output, const TStreamPlace& errors)
    : parts_(new TParts) {
    std::vector<std::string> argvTexts = words;
    std::vector<std::string> envpTexts = environment;
    const std::vector<char*> argv = NullTerminated(argvTexts);
    const std::vector<char*> envp = NullTerminated(envpTexts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> childEnds;
    parts_->Input = Arrange(actions, 0, input, childEnds);
    parts_->Output = Arrange(actions, 1, output, childEnds);
    parts_->Errors = Arrange(actions, 2, errors, childEnds);
    // PATH is not searched, so the first word must be the program's path.
    const int spawned = posix_spawn(&parts_->Child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends of the pipes are the child's alone now: the test's
    // copies would keep them open.
    for (int childEnd : childEnds) close(childEnd);
    if (spawned != 0) {
        parts_->Child = -1;
        throw std::runtime_error("cannot start " + words.front());
    }
}

// Killing comes before waiting, since a child that is still running could keep the wait from
// ending. Waiting then removes its process entry.
TChildProcess::~TChildProcess() {
    CloseIfOpen(parts_->Input);
    if (parts_->Child > 0) {
        kill(parts_->Child, SIGKILL);
        ExitStatusOf(parts_->Child);
    }
    CloseIfOpen(parts_->Output);
    CloseIfOpen(parts_->Errors);
}

void TChildProcess::Write(std::string_view text) {
    // A partial write counts as a failure too; the rest is not sent later.
    if (write(parts_->Input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the child");
}

void TChildProcess::CloseInput() { CloseIfOpen(parts_->Input); }

std::size_t TChildProcess::ReadUntil(std::string& received, std::string_view wanted, std::size_t from) {
    return testing::ReadUntil(parts_->Output, received, wanted, from);
}

int TChildProcess::Wait() {
    const int status = ExitStatusOf(parts_->Child);
    // Once reaped, the process number may be given to another process, which the destructor must
    // not kill.
    parts_->Child = -1;
    return status;
}

// A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL (9) gives 137. An
// interrupted wait is repeated; any other failure gives -1.
int ExitStatusOf(int child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace pelnix::testing
