#include "EvalRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pelnix::testing {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs pelnix-eval with its three standard streams opened from the paths.
int Spawn(const std::vector<std::string>& arguments, const std::string& inputPath, const std::string& outputPath,
          const std::string& errorPath, const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    pid_t child = 0;
    const int spawned = TEvalCommand(arguments, environment).Spawn(child, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " PELNIX_EVAL_PATH);
    return ExitStatusOf(child);
}

}  // namespace

TEvalCommand::TEvalCommand(const std::vector<std::string>& arguments, std::vector<std::string> environment)
    : environment_(std::move(environment)) {
#ifdef PELNIX_EVAL_EMULATOR
    std::istringstream emulator(PELNIX_EVAL_EMULATOR);
    for (std::string word; emulator >> word;) words_.push_back(word);
#endif
    words_.push_back(PELNIX_EVAL_PATH);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) environment_.push_back(std::string(name) + "=" + value);
    }
    argv_ = NullTerminated(words_);
    envp_ = NullTerminated(environment_);
}

int TEvalCommand::Spawn(pid_t& child, const posix_spawn_file_actions_t& actions) {
    return posix_spawn(&child, Program(), &actions, nullptr, Argv(), Envp());
}

int ExitStatusOf(int child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input,
                 const std::vector<std::string>& environment) {
    const TTemporaryFolder folder;
    std::ofstream(folder / "in", std::ios::binary) << input;
    TEvalRun run;
    run.ExitStatus = Spawn(arguments, folder / "in", folder / "out", folder / "err", environment);
    run.Output = ReadFile(folder / "out");
    run.Errors = ReadFile(folder / "err");
    return run;
}

TEvalRun RunEvalOnFiles(const std::vector<std::string>& arguments, const std::string& inputPath,
                        const std::string& outputPath) {
    const TTemporaryFolder folder;
    TEvalRun run;
    run.ExitStatus = Spawn(arguments, inputPath, outputPath, folder / "err", {"LC_ALL=C"});
    run.Errors = ReadFile(folder / "err");
    return run;
}

TTemporaryFolder::TTemporaryFolder() {
    std::string pattern = ::testing::TempDir() + "pelnix-eval-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

std::string TTemporaryFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = *this / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code ignored;
    // A test may have locked a folder inside; the owner may always unlock it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pelnix::testing
