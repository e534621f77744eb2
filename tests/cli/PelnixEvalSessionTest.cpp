// pelnix-eval as an interactive calculator, driven through a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EvalRunner.h"
#include "TerminalSession.h"

namespace pelnix {
namespace {

using testing::RunEval;
using testing::TEvalRun;
using testing::TTemporaryFolder;
using testing::TTerminalSession;
namespace fs = std::filesystem;

constexpr const char* Prompt = "> ";
constexpr const char* HistoryReport = "the history is not kept";

std::vector<std::string> SessionEnvironment(const TTemporaryFolder& folder, const std::string& stateHome) {
    std::vector<std::string> environment = {"LC_ALL=C", "TERM=dumb", "HOME=" + folder / "home"};
    if (!stateHome.empty()) environment.push_back("XDG_STATE_HOME=" + stateHome);
    return environment;
}

// Types a line and waits for the text it should bring, then for the next
// prompt: only then is the terminal set for editing again, and keys typed
// earlier would meet the terminal's own line handling (Ctrl+D included).
void Enter(TTerminalSession& session, const std::string& line, const std::string& expected) {
    session.Type(line + "\r");
    ASSERT_TRUE(session.WaitFor(expected)) << "after " << line << ", the terminal shows:\n" << session.Shown();
    ASSERT_TRUE(session.WaitFor(Prompt)) << "after " << line << ", the terminal shows:\n" << session.Shown();
}

// The last line of a session, and its end.
void Quit(TTerminalSession& session, const std::string& keys = ":quit\r") {
    session.Type(keys);
    EXPECT_EQ(session.Finish(), 0) << session.Shown();
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A build without libedit has no interactive session to drive.
class PelnixEvalSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PELNIX_EVAL_INTERACTIVE) GTEST_SKIP() << "pelnix-eval was built without the interactive session";
        if (!testing::NoTerminalReason().empty()) GTEST_SKIP() << testing::NoTerminalReason();
    }
};

TEST_F(PelnixEvalSessionTest, DefinitionsCompletionAndSavedListsAsBatchReadsThem) {
    const TTemporaryFolder folder;
    const std::string lists = folder / "lists";
    {
        TTerminalSession session({}, SessionEnvironment(folder, folder / "state"));
        ASSERT_TRUE(session.WaitFor(Prompt)) << session.Shown();
        Enter(session, "r=2", "");
        Enter(session, "area(r) = 3.14159265358979*r^2", "");
        Enter(session, "area(r)", "12.5663706143592\r\n");
        session.Type("pyt\t");
        ASSERT_TRUE(session.WaitFor("pyth(")) << session.Shown();
        Enter(session, "3,4)", "\r\n5\r\n");
        Enter(session, "x=abc", "error: 'abc' is not a valid floating point value.\r\n");
        Enter(session, "1/0", "error: ");  // an error, and the session goes on
        Enter(session, "r = 3", "");        // replaces r=2; the blanks are left out
        Enter(session, ":vars", "pi=3.14159265358979\r\ng=9.8\r\nr=3\r\n");
        Enter(session, ":funcs", "child_count(a, b) = a*b\r\narea(r) = 3.14159265358979*r^2\r\n");
        Enter(session, ":save " + lists, "");
        Enter(session, ":nope", "error: unknown command ':nope'");
        Quit(session);
        EXPECT_EQ(CountOf(session.Shown(), HistoryReport), 0u) << session.Shown();
    }
    const TEvalRun batch = RunEval({"--empty", "--lists", lists, "area(r)", "x", "pyth(3,4)"});
    EXPECT_EQ(batch.Output, "28.2743338823081\nerror: 无法找到变量 'x'\n5\n");
    EXPECT_EQ(batch.Errors, "");
}

TEST_F(PelnixEvalSessionTest, HistorySurvivesARestart) {
    const TTemporaryFolder folder;
    const std::string stateHome = folder / "fresh/state";  // made with its parents
    {
        TTerminalSession session({}, SessionEnvironment(folder, stateHome));
        ASSERT_TRUE(session.WaitFor(Prompt));
        Enter(session, "pyth(5,12)", "13\r\n");
        Enter(session, "2^10", "1024\r\n");
        Quit(session, "\x04");  // Ctrl+D ends the session
    }
    EXPECT_TRUE(fs::is_regular_file(stateHome + "/pelnix/history"));
    TTerminalSession session({}, SessionEnvironment(folder, stateHome));
    ASSERT_TRUE(session.WaitFor(Prompt));
    session.Type("\x10\x10");  // Ctrl+P twice: two lines back
    Enter(session, "", "13\r\n");
    Quit(session, "\x04");
}

TEST_F(PelnixEvalSessionTest, TheHistoryFolderDefaultsToTheLocalStateFolder) {
    const TTemporaryFolder folder;
    TTerminalSession session({}, SessionEnvironment(folder, ""));
    ASSERT_TRUE(session.WaitFor(Prompt));
    Enter(session, "1+1", "2\r\n");
    Quit(session);
    EXPECT_TRUE(fs::is_regular_file(folder / "home/.local/state/pelnix/history"));
}

// A history that cannot be kept is reported once, and the session goes on.
TEST_F(PelnixEvalSessionTest, AHistoryThatCannotBeKeptIsReportedOnce) {
    const TTemporaryFolder folder;
    folder.Write("file", "not a folder\n");
    fs::create_directories(folder / "taken/pelnix/history");  // the file's place is taken by a folder
    std::vector<std::string> stateHomes = {folder / "file/state", folder / "taken"};
    fs::create_directories(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser may write anywhere: the locked folder is tried only when it holds.
    if (!std::ofstream(folder / "locked/probe")) stateHomes.push_back(folder / "locked");
    for (const std::string& stateHome : stateHomes) {
        TTerminalSession session({}, SessionEnvironment(folder, stateHome));
        ASSERT_TRUE(session.WaitFor(Prompt)) << session.Shown();
        Enter(session, "1+1", "2\r\n");
        Enter(session, "pyth(3,4)", "5\r\n");
        Quit(session);
        EXPECT_EQ(CountOf(session.Shown(), HistoryReport), 1u) << stateHome << ":\n" << session.Shown();
    }
}

// Without the interactive session, a terminal is read as a pipe would be.
TEST(PelnixEvalWithoutSessionTest, ATerminalIsReadLineByLine) {
    if (PELNIX_EVAL_INTERACTIVE) GTEST_SKIP() << "pelnix-eval was built with the interactive session";
    if (!testing::NoTerminalReason().empty()) GTEST_SKIP() << testing::NoTerminalReason();
    const TTemporaryFolder folder;
    TTerminalSession session({}, SessionEnvironment(folder, folder / "state"));
    ASSERT_TRUE(session.WaitFor("interactive use is not available")) << session.Shown();
    session.Type("pyth(3,4)\r");
    ASSERT_TRUE(session.WaitFor("\r\n5\r\n")) << session.Shown();
    session.Type("\x04");
    EXPECT_EQ(session.Finish(), 0) << session.Shown();
}

}  // namespace
}  // namespace pelnix
