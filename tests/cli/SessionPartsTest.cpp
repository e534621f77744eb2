// The interactive session's lines and name completion, called directly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine.h"
#include "ListFile.h"
#include "NameCompletion.h"
#include "SessionLines.h"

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

// What the session shows for each line, read back through a pipe.
class SessionLinesTest : public ::testing::Test {
protected:
    SessionLinesTest() {
        if (pipe(pipe_) != 0) throw std::runtime_error("cannot make a pipe");
        fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    }
    ~SessionLinesTest() override {
        close(pipe_[0]);
        close(pipe_[1]);
    }

    std::string Shown(const std::string& line, bool goesOn = true) {
        TOutput output(pipe_[1]);
        EXPECT_EQ(session_.Handle(line, output), goesOn) << line;
        output.Flush();
        std::string shown;
        char block[4096];
        for (ssize_t count; (count = read(pipe_[0], block, sizeof block)) > 0;) shown.append(block, count);
        return shown;
    }

    const TEngineSession engine_;
    TSession session_{{{"pi=3.14159265358979"}, {"reci(n) = n^-1"}}};
    int pipe_[2];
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

// What :save writes, --lists reads back as the same lists, whatever the
// definitions tried to bring in.
TEST_F(SessionLinesTest, SavedListsReadBack) {
    for (const std::string line : {"k=(.14\narea(r)", "r = 2", "area(r) = 3.14*r^2", "s(x)=x\n:funcs"})
        Shown(line);
    char path[] = "/tmp/pelnix-saved-lists-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    close(file);
    EXPECT_EQ(Shown(std::string(":save ") + path), "");
    TLists reread;
    ReadListFile(path, reread);
    unlink(path);
    EXPECT_EQ(reread.Variables, (std::vector<std::string>{"pi=3.14159265358979", "r=2"}));
    EXPECT_EQ(reread.Functions, (std::vector<std::string>{"reci(n) = n^-1", "area(r) = 3.14*r^2"}));
}

}  // namespace
}  // namespace pelnix::cli
