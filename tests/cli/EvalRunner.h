// Runs the built pelnix-eval with arguments, standard input and environment.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace pelnix::testing {

// A folder of its own for one test's files, removed with everything in it.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of the folder holding text: its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

struct TEvalRun {
    std::string Output;  // standard output
    std::string Errors;  // standard error
    int ExitStatus = -1;
};

// The C locale unless the environment says otherwise.
TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::vector<std::string>& environment = {"LC_ALL=C"});

// The same with standard input and output opened from the given paths (such
// as "/" or "/dev/full"); Output stays empty.
TEvalRun RunEvalOnFiles(const std::vector<std::string>& arguments, const std::string& inputPath,
                        const std::string& outputPath);

// The command line and environment that start pelnix-eval, for other ways of
// starting it; made before any fork. The first word is the program to start
// (the emulator's, in a cross build), and the sanitizer settings of the test
// run reach the child as well.
class TEvalCommand {
public:
    TEvalCommand(const std::vector<std::string>& arguments, std::vector<std::string> environment);
    TEvalCommand(const TEvalCommand&) = delete;
    TEvalCommand& operator=(const TEvalCommand&) = delete;

    // As execve takes them.
    const char* Program() const { return words_.front().c_str(); }
    char* const* Argv() { return argv_.data(); }
    char* const* Envp() { return envp_.data(); }
    // posix_spawn with the file actions: 0, or the reason it could not start.
    int Spawn(pid_t& child, const posix_spawn_file_actions_t& actions);

private:
    std::vector<std::string> words_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

// Waits for the child; its exit status, or 128 plus the signal that ended it.
int ExitStatusOf(int child);

}  // namespace pelnix::testing
