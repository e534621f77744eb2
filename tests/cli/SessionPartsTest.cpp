// The interactive session's lines, its line loop and name completion, called
// directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine.h"
#include "HistoryFile.h"
#include "ListFile.h"
#include "NameCompletion.h"
#include "SessionLines.h"
#include "SessionLoop.h"
#include "TemporaryFolder.h"

namespace pelnix::cli {
namespace {

TEST(NameCompletionTest, ANameIsCompletedAsFarAsItsChoicesAgree) {
    const TLists lists{{"pi=3.14159265358979", "r=2", "radius=5"}, {"pyth(x,y) = (x^2+y^2)^.5", "area(r) = r*r"}};
    const std::vector<std::string> names = CompletableNames(lists);
    struct TCase {
        std::string Typed;
        std::string Insert;
        std::vector<std::string> Choices;
    };
    for (const TCase& row : std::vector<TCase>{
             {"pyt", "h(", {}},
             {"ar", "ea(", {}},
             {"ch", "", {}},  // child_count is not in these lists
             {"c", "", {"ceil(", "cos(", "ctg("}},
             {"ra", "", {"radius", "random("}},
             {"rad", "ius", {}},
             {"e", "xp(", {}},
             {"zz", "", {}},
             {"pi", "", {}},  // complete already
         }) {
        const TCompletion completion = Complete(row.Typed, names);
        EXPECT_EQ(completion.Insert, row.Insert) << row.Typed;
        EXPECT_EQ(completion.Choices, row.Choices) << row.Typed;
    }
}

TEST(NameCompletionTest, TheNamesAreTheBuiltinsAndTheListsNames) {
    const std::vector<std::string> names =
        CompletableNames({{"b=1", "a=2", "b=3", "=4", "two words=5"}, {"f (x) = x", "g=1"}});
    const std::vector<std::string> expected = {"a",      "abs(",   "b",      "ceil(",  "cos(",  "ctg(",
                                               "exp(",   "f(",     "floor(", "frac(",  "g(",    "ln(",
                                               "not(",   "random(", "round(", "sgn(",   "sin(",  "tg(",
                                               "trunc("};
    EXPECT_EQ(names, expected);
}

TEST(NameCompletionTest, TheNameEndsAtTheCursor) {
    EXPECT_EQ(NameStart("1+pyt"), 2u);
    EXPECT_EQ(NameStart("sin(ab_c2"), 4u);
    EXPECT_EQ(NameStart("2*"), 2u);
    EXPECT_EQ(NameStart(""), 0u);
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file of the test's own, in a folder of its own (tests run side by side),
// removed at the end.
class TScratchFile {
public:
    explicit TScratchFile(const std::string& name) : path_(folder_ / name) {}
    const std::string& Path() const { return path_; }

private:
    const testing::TTemporaryFolder folder_;
    const std::string path_;
};

// What is written to a TOutput, read back from the file it goes to.
class TCapturedOutput {
public:
    TCapturedOutput() : file_(std::fopen(scratch_.Path().c_str(), "w+b")), output_(fileno(file_)) {}
    ~TCapturedOutput() { std::fclose(file_); }
    TOutput& Output() { return output_; }
    std::string Text() {
        output_.Flush();
        return FileText(scratch_.Path());
    }

private:
    TScratchFile scratch_{"captured-output"};
    std::FILE* file_;
    TOutput output_;
};

// What the session shows for each line.
class SessionLinesTest : public ::testing::Test {
protected:
    std::string Shown(const std::string& line, bool goesOn = true) {
        TCapturedOutput captured;
        EXPECT_EQ(session_.Handle(line, captured.Output()), goesOn) << line;
        return captured.Text();
    }

    TEngine engine_;
    TSession session_{engine_, {{"pi=3.14159265358979"}, {"reci(n) = n^-1"}}};
};

TEST_F(SessionLinesTest, LinesEvaluateDefineOrCommand) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"x = 5", ""},
        {"x*2", "10\n"},
        {"x=6", ""},
        {"x", "6\n"},
        {"2*x=4", "error: '2*x' cannot be a variable name\n"},
        {"y=abc", "error: 'abc' is not a valid floating point value.\n"},
        {"y", "error: 无法找到变量 'y'\n"},
        {"sq(a) = a*a", ""},
        {"sq(x)", "36\n"},
        {"sq (b)=b+b", ""},
        {"sq(x)", "12\n"},
        // A definition is one list line; one with a line break is not kept.
        {"k=(.14\narea(r)", "error: a definition is a single list line, without a line break, not 'k=(.14\\narea(r)'\n"},
        {"t(x) = x\n", "error: a definition is a single list line, without a line break, not 't(x) = x\\n'\n"},
        {"", ""},
        {"   ", ""},
        {":vars", "pi=3.14159265358979\nx=6\n"},
        {":funcs", "reci(n) = n^-1\nsq (b)=b+b\n"},
        {":vars all", "error: :vars takes nothing after it\n"},
        {":save", "error: :save needs a file name\n"},
        {":save /nonexistent/lists", "error: cannot write '/nonexistent/lists': No such file or directory\n"},
        {":x", "error: unknown command ':x' (:help lists the commands)\n"},
    };
    for (const auto& [line, shown] : rows) EXPECT_EQ(Shown(line), shown) << line;
    EXPECT_EQ(Shown(":help").rfind("Type an expression", 0), 0u);
    EXPECT_EQ(Shown(":quit", false), "");
}

// Lines as typed, one by one, and how many were asked for.
class TTypedLines : public TLineSource {
public:
    explicit TTypedLines(std::deque<std::string> lines) : lines_(std::move(lines)) {}
    bool Read(std::string& line) override {
        ++reads_;
        if (lines_.empty()) return false;
        line = lines_.front();
        lines_.pop_front();
        return true;
    }
    int Reads() const { return reads_; }

private:
    std::deque<std::string> lines_;
    int reads_ = 0;
};

// The loop of the console session (and of libedit's): every line but a blank
// one joins the history file as it is typed, :quit ends the loop before the
// next read, and the end of input ends it on a line of its own.
TEST(SessionLoopTest, LinesAreHandledAndKeptInTheHistoryFile) {
    TEngine engine;
    const TScratchFile history("session-history");
    struct TCase {
        std::deque<std::string> Typed;
        std::string Shown;
        std::string Kept;
        int Reads;
    };
    const std::vector<TCase> rows = {
        {{"r=2", "r*3", "", "  ", "pyth(3,4)"}, "6\n5\n\n", "r=2\nr*3\npyth(3,4)\n", 6},
        {{"1/0", ":quit", "2"}, "error: 除数为零.\n", "1/0\n:quit\n", 2},
        {{}, "\n", "", 1},
        {{"圆=1", "1,5"}, "error: '1,5' is not a valid floating point value.\n\n", "圆=1\n1,5\n", 3},
    };
    for (const TCase& row : rows) {
        std::filesystem::remove(history.Path());
        TSession session(engine, {{}, {"pyth(x,y) = (x^2+y^2)^.5"}});
        TTypedLines typed(row.Typed);
        THistoryFile kept(history.Path());
        TCapturedOutput captured;
        RunSessionLoop(session, typed, kept, captured.Output());
        EXPECT_EQ(captured.Text(), row.Shown) << row.Typed.size() << " lines";
        EXPECT_EQ(FileText(history.Path()), row.Kept);
        EXPECT_EQ(typed.Reads(), row.Reads);
    }
}

// What :save writes, --lists reads back as the same lists, whatever the
// definitions tried to bring in.
TEST_F(SessionLinesTest, SavedListsReadBack) {
    for (const std::string line : {"k=(.14\narea(r)", "r = 2", "area(r) = 3.14*r^2", "s(x)=x\n:funcs"})
        Shown(line);
    const TScratchFile saved("saved-lists");
    EXPECT_EQ(Shown(":save " + saved.Path()), "");
    TLists reread;
    ReadListFile(saved.Path(), reread, '.');
    EXPECT_EQ(reread.Variables, (std::vector<std::string>{"pi=3.14159265358979", "r=2"}));
    EXPECT_EQ(reread.Functions, (std::vector<std::string>{"reci(n) = n^-1", "area(r) = 3.14*r^2"}));
}

}  // namespace
}  // namespace pelnix::cli
