// Runs the built pelnix-eval with arguments, standard input and environment.
#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "LocaleEnvironment.h"
#include "TemporaryFolder.h"

namespace pelnix::testing {

struct TEvalRun {
    std::string Output;  // standard output
    std::string Errors;  // standard error
    int ExitStatus = -1;
};

// The locale without a comma unless the environment says otherwise.
TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::vector<std::string>& environment = PlainLocaleEnvironment());

// The same with standard input and output led to the given places (such as
// a folder or a full device); Output stays empty.
TEvalRun RunEvalOnFiles(const std::vector<std::string>& arguments, const TStreamPlace& input,
                        const TStreamPlace& output);

// The command line and environment that start pelnix-eval, for other ways of
// starting it; made before any fork. The first word is the program to start
// (the emulator's, in a cross build that runs it through one), and the
// sanitizer settings of the test run reach the child as well.
class TEvalCommand {
public:
    TEvalCommand(const std::vector<std::string>& arguments, std::vector<std::string> environment);
    TEvalCommand(const TEvalCommand&) = delete;
    TEvalCommand& operator=(const TEvalCommand&) = delete;

    const std::vector<std::string>& Words() const { return words_; }
    const std::vector<std::string>& Environment() const { return environment_; }
    // As execve takes them.
    const char* Program() const { return words_.front().c_str(); }
    char* const* Argv() { return argv_.data(); }
    char* const* Envp() { return envp_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

}  // namespace pelnix::testing
