// List files as pelnix-eval and the window both read and write them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFileFormat.h"
#include "NumberText.h"

namespace pelnix {
namespace {

using TLines = std::vector<std::string>;

struct TLeftOut {
    std::size_t Number;
    std::string Text;
    TLineFault Fault;
};

void ExpectLeftOut(const TListFileContent& content, const std::vector<TLeftOut>& expected, const std::string& text) {
    ASSERT_EQ(content.LeftOut.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(content.LeftOut[i].Number, expected[i].Number) << text;
        EXPECT_EQ(content.LeftOut[i].Text, expected[i].Text) << text;
        EXPECT_EQ(content.LeftOut[i].Fault, expected[i].Fault) << text;
    }
}

TEST(ListFileFormatTest, LinesGoToTheirListsInFileOrder) {
    struct TCase {
        std::string Text;
        TLists Lists;
        std::vector<TLeftOut> LeftOut;
    };
    const std::vector<TCase> cases = {
        {"# Variables\nr=2\n\n   \n#x=1\narea(r) = 3.14*r^2\nx=5\ng(a)=a=1\n",
         {{"r=2", "x=5"}, {"area(r) = 3.14*r^2", "g(a)=a=1"}}, {}},
        // CR LF and LF mixed; no line end after the last line.
        {"a=1\r\nf(x)=x\nb=2", {{"a=1", "b=2"}, {"f(x)=x"}}, {}},
        // One CR before the LF is the line end; any other CR stays in the line.
        {"a=1\r\r\nb=2\rc=3\nd=4\r", {}, {{1, "a=1\r", TLineFault::LineBreak},
                                         {2, "b=2\rc=3", TLineFault::LineBreak},
                                         {3, "d=4\r", TLineFault::LineBreak}}},
        {"pyth\nr=2\nx=abc\nf = x7\nv=1.2.3\n", {{"r=2"}, {}},
         {{1, "pyth", TLineFault::NoEquals}, {3, "x=abc", TLineFault::UnreadableValue},
          {4, "f = x7", TLineFault::UnreadableValue}, {5, "v=1.2.3", TLineFault::UnreadableValue}}},
        // A function's body is the engine's to judge, at Calculate.
        {"f(x)=x+\n", {{}, {"f(x)=x+"}}, {}},
        {"\xEF\xBB\xBF" "半径=2\n面积(r)=r*r\n", {{"半径=2"}, {"面积(r)=r*r"}}, {}},
        {"", {}, {}},
    };
    for (const TCase& row : cases) {
        const TListFileContent content = ReadListFileText(row.Text, '.');
        EXPECT_EQ(content.NotUtf8Line, 0u) << row.Text;
        EXPECT_EQ(content.Lists.Variables, row.Lists.Variables) << row.Text;
        EXPECT_EQ(content.Lists.Functions, row.Lists.Functions) << row.Text;
        ExpectLeftOut(content, row.LeftOut, row.Text);
    }
}

TEST(ListFileFormatTest, AFileThatIsNotUtf8NamesItsFirstBadLine) {
    struct TCase {
        std::string Text;
        std::size_t Line;
    };
    const std::vector<TCase> cases = {
        {"a=1\n\xB0\xEB\xBE\xB6=2\n", 2},        // GB2312 半径
        {"a=1\nb=2\n# \xC0\xAF\n", 3},            // an overlong "/", even in a comment
        {"\xED\xA0\x80=1\n", 1},                  // a surrogate
        {"a=\xF4\x90\x80\x80\n", 1},              // beyond U+10FFFF
        {"a=1\n\xE5\x8D", 2},                     // cut short at the end
    };
    for (const TCase& row : cases) {
        const TListFileContent content = ReadListFileText(row.Text, '.');
        EXPECT_EQ(content.NotUtf8Line, row.Line) << row.Text;
        EXPECT_EQ(content.Lists, TLists{}) << row.Text;
        EXPECT_TRUE(content.LeftOut.empty()) << row.Text;
    }
}

TEST(ListFileFormatTest, TheWriterLeavesOutExactlyWhatTheReaderWould) {
    const TLists lists{{"r=2", "a(b=1", "nothing", "#x=1", "k=1\nx=2", "bad=x", "  ", "c=1\r", "\xB0\xEB=1"},
                       {"sq(x) = x*x", "f=2", "", "h(x)=x\n", "# c(x)=x"}};
    TLines leftOut;
    const std::string text = ListFileText(lists, leftOut, '.');
    EXPECT_EQ(text, "# Variables\nr=2\n# Functions\nsq(x) = x*x\n");
    EXPECT_EQ(leftOut, (TLines{"a(b=1", "nothing", "#x=1", "k=1\nx=2", "bad=x", "  ", "c=1\r", "\xB0\xEB=1", "f=2", "", "h(x)=x\n",
                               "# c(x)=x"}));
}

TEST(ListFileFormatTest, WrittenListsReadBackWhole) {
    // Chinese names, and values with the separator in use.
    const TLists lists{{"pi=3,14159265358979", "重力=9,8", "r = 2"},
                       {"pyth(x,y) = (x^2+y^2)^,5", "面积(半径) = 3,14*半径^2", "two(a#b)=a+b"}};
    TLines leftOut;
    const std::string text = ListFileText(lists, leftOut, ',');
    EXPECT_TRUE(leftOut.empty());
    const TListFileContent back = ReadListFileText(text, ',');
    EXPECT_EQ(back.Lists, lists);
    EXPECT_TRUE(back.LeftOut.empty());

    // Under the other separator the values no longer read.
    EXPECT_EQ(ReadListFileText(text, '.').LeftOut.size(), 2u);
}

}  // namespace
}  // namespace pelnix
