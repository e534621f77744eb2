#include "EvalCoprocess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

#include "EvalRunner.h"
#include "ReadUntil.h"

namespace pelnix::testing {

TEvalCoprocess::TEvalCoprocess(const std::vector<std::string>& arguments) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);

    pid_t child = 0;
    const int spawned = TEvalCommand(arguments, {"LC_ALL=C"}).Spawn(child, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    if (spawned != 0) throw std::runtime_error("cannot start " PELNIX_EVAL_PATH);
    child_ = child;
}

TEvalCoprocess::~TEvalCoprocess() {
    if (input_ >= 0) close(input_);
    if (child_ > 0) {
        kill(child_, SIGKILL);
        ExitStatusOf(child_);
    }
    close(output_);
}

void TEvalCoprocess::Write(const std::string& text) {
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to pelnix-eval");
}

bool TEvalCoprocess::ReadLine(std::string& line) {
    const std::size_t end = ReadUntil(output_, received_, "\n");
    if (end == std::string::npos) return false;
    line = received_.substr(0, end - 1);
    received_.erase(0, end);
    return true;
}

int TEvalCoprocess::Finish() {
    close(input_);
    input_ = -1;
    const int status = ExitStatusOf(child_);
    child_ = -1;
    return status;
}

}  // namespace pelnix::testing
