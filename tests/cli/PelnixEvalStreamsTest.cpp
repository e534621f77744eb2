// pelnix-eval's standard streams: answers that stream, and failures to read
// or write that are reported rather than taken for success.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "BrokenStreams.h"
#include "EvalCoprocess.h"
#include "EvalRunner.h"

namespace pelnix {
namespace {

using testing::RunEvalOnFiles;
using testing::TEvalCoprocess;
using testing::TBrokenStream;
using testing::TEvalRun;
using testing::TStreamPlace;
using testing::TTemporaryFolder;

// Lines go in one at a time while the input stays open, so an answer held in a buffer until more
// input or its end would never arrive.
TEST(PelnixEvalStreamsTest, EachAnswerComesBeforeTheNextLineIsWritten) {
    TEvalCoprocess eval({});
    const std::vector<std::pair<std::string, std::string>> exchanges = {
        {"1+1", "2"}, {"pyth(3,4)", "5"}, {"", "error: 非法的表达式."}, {"2^10", "1024"}};
    for (const auto& [expression, answer] : exchanges) {
        eval.Write(expression + "\n");
        std::string line;
        // Stop at the first missing answer; later ones would be compared with the wrong
        // expressions.
        ASSERT_TRUE(eval.ReadLine(line)) << "no answer to " << expression << " while the input stays open";
        EXPECT_EQ(line, answer);
    }
    // The empty line was answered with an error, and one failed line is enough for status 1.
    EXPECT_EQ(eval.Finish(), 1);
}

TEST(PelnixEvalStreamsTest, AFailedWriteIsReported) {
    const TTemporaryFolder folder;
    const std::string lines = folder.Write("lines", "1+1\n2+2\n");
    const TBrokenStream output = testing::UnwritableOutput(folder);
    const std::string expected = std::string("pelnix-eval: write error: ") + std::strerror(output.Error) + "\n";
    // Options that only print, an expression as argument, and a bare "--", which leaves no
    // expression and so takes the lines from standard input: each has its own way to the failing
    // output.
    const std::vector<std::vector<std::string>> commandLines = {{"--version"}, {"-V"}, {"--help"}, {"1"}, {"--"}};
    for (const std::vector<std::string>& arguments : commandLines) {
        const TEvalRun run = RunEvalOnFiles(arguments, TStreamPlace::File(lines), output.Place);
        EXPECT_EQ(run.ExitStatus, 3) << arguments[0];
        EXPECT_EQ(run.Errors, expected) << arguments[0];
    }
}

TEST(PelnixEvalStreamsTest, AFailedReadIsReported) {
    const TTemporaryFolder folder;
    const TBrokenStream input = testing::UnreadableInput(folder);
    // The output goes where writes succeed, so status 3 can only come from the read.
    const TEvalRun run = RunEvalOnFiles({}, input.Place, TStreamPlace::Discard());
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_EQ(run.Errors, std::string("pelnix-eval: read error: ") + std::strerror(input.Error) + "\n");
}

}  // namespace
}  // namespace pelnix
