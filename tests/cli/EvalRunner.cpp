#include "EvalRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input,
                 const std::vector<std::string>& environment) {
    const TTemporaryFolder folder;
    std::ofstream(folder / "in", std::ios::binary) << input;
    TEvalRun run;
    run.ExitStatus = Run(arguments, TStreamPlace::File(folder / "in"), TStreamPlace::File(folder / "out"),
                         TStreamPlace::File(folder / "err"), environment);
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

TTemporaryFolder::TTemporaryFolder() {
    static std::mt19937_64 names{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream path;
        path << ::testing::TempDir() << "pelnix-eval-" << std::hex << names();
        std::error_code error;
        if (std::filesystem::create_directory(path.str(), error)) {
            path_ = path.str();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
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
