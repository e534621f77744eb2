/*
 * Starts pelnix-eval and collects what it leaves behind. TEvalCommand assembles the words and
 * environment, Run starts the child with them and waits, and the callers then read the streams
 * back from files in a temporary folder. With files, a child that writes much cannot block on a
 * full pipe while the test is waiting for its end.
 */
#include "EvalRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pelnix::testing {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty text, not an error.
    text << file.rdbuf();
    return text.str();
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers lead into the strings themselves, so texts must not change or grow afterwards.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs pelnix-eval with its three standard streams led to the places.
int Run(const std::vector<std::string>& arguments, const TStreamPlace& input, const TStreamPlace& output,
        const TStreamPlace& errors, const std::vector<std::string>& environment) {
    const TEvalCommand command(arguments, environment);
    TChildProcess child(command.Words(), command.Environment(), input, output, errors);
    return child.Wait();
}

}  // namespace

TEvalCommand::TEvalCommand(const std::vector<std::string>& arguments, std::vector<std::string> environment)
    : environment_(std::move(environment)) {
#ifdef PELNIX_EVAL_EMULATOR
    // Split at white space: "emu -L /lib" becomes three words ahead of the program's path.
    std::istringstream emulator(PELNIX_EVAL_EMULATOR);
    for (std::string word; emulator >> word;) words_.push_back(word);
#endif
    words_.push_back(PELNIX_EVAL_PATH);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) environment_.push_back(std::string(name) + "=" + value);
    }
    // Only now are both vectors complete; an earlier push_back could have moved the strings and
    // left these pointers dangling. Copying is deleted because a copy's pointers would lead into
    // the original.
    argv_ = NullTerminated(words_);
    envp_ = NullTerminated(environment_);
}

TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input,
                 const std::vector<std::string>& environment) {
    const TTemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the input is wholly on disk
    // before the child starts.
    std::ofstream(folder / "in", std::ios::binary) << input;
    TEvalRun run;
    run.ExitStatus = Run(arguments, TStreamPlace::File(folder / "in"), TStreamPlace::File(folder / "out"),
                         TStreamPlace::File(folder / "err"), environment);
    // Read only after Run has waited for the child, and before the folder goes out of scope.
    run.Output = ReadFile(folder / "out");
    run.Errors = ReadFile(folder / "err");
    return run;
}

TEvalRun RunEvalOnFiles(const std::vector<std::string>& arguments, const TStreamPlace& input,
                        const TStreamPlace& output) {
    const TTemporaryFolder folder;
    TEvalRun run;
    run.ExitStatus = Run(arguments, input, output, TStreamPlace::File(folder / "err"), PlainLocaleEnvironment());
    run.Errors = ReadFile(folder / "err");
    return run;
}

}  // namespace pelnix::testing
