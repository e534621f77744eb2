// Runs the built pelnix-eval with arguments, standard input and environment.
#pragma once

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

// The pieces of a run, for other ways of starting pelnix-eval.
// The command line that starts pelnix-eval with the arguments; its first word
// is the program to start (the emulator's, in a cross build).
std::vector<std::string> EvalCommand(const std::vector<std::string>& arguments);
std::vector<std::string> WithSanitizerSettings(std::vector<std::string> environment);
std::vector<char*> NullTerminated(std::vector<std::string>& texts);
// Waits for the child; its exit status, or 128 plus the signal that ended it.
int ExitStatusOf(int child);

}  // namespace pelnix::testing
