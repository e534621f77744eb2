// The rules of list lines and list files in pelnix-eval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFile.h"
#include "ListLines.h"

namespace pelnix::cli {
namespace {

// Only the order of the first "(" and the first "=" counts: in "f = x(1)" the "=" comes first, so
// it is a variable, while "(=1" is a function although its name is empty.
TEST(ListLinesTest, AFunctionLineHasAParenthesisBeforeItsFirstEquals) {
    struct TCase {
        std::string Line;
        bool Function;
    };
    for (const TCase& row : std::vector<TCase>{{"r=2", false},
                                               {"area(r) = 3.14*r^2", true},
                                               {"f = x(1)", false},
                                               {"g(a)=a=1", true},
                                               {"h =(1)", false},
                                               {"(=1", true}}) {
        EXPECT_EQ(IsFunctionLine(row.Line), row.Function) << row.Line;
    }
}

// A variable's name keeps the blank before "=", whereas a function's name loses its blanks even in
// the middle. TightVariableLine drops the blanks around both name and value, and accepts an empty
// value.
TEST(ListLinesTest, NamesAreTakenAsTheRegistriesTakeThem) {
    EXPECT_EQ(VariableLineName("pi=3.14"), "pi");
    EXPECT_EQ(VariableLineName("r =2"), "r ");
    EXPECT_EQ(FunctionLineName("child_count(a, b) = a*b"), "child_count");
    EXPECT_EQ(FunctionLineName(" s q (x)=x"), "sq");
    EXPECT_EQ(TightVariableLine("  r  =  2.5 "), "r=2.5");
    EXPECT_EQ(TightVariableLine("r=2"), "r=2");
    EXPECT_EQ(TightVariableLine("r = "), "r=");
}

TEST(ListLinesTest, ADefinitionReplacesTheLineOfItsNameOrIsAppended) {
    TLists lists{{"pi=3.14159265358979", "g=9.8"}, {"pyth(x,y) = (x^2+y^2)^.5", "reci(n) = n^-1"}};
    Define(lists, "g=10");
    Define(lists, "r=2");
    // Matches "reci(n)" because blanks do not count in a function's name; the new line takes the
    // old one's position, as "g=10" does among the variables.
    Define(lists, "reci (m)=1/m");
    Define(lists, "area(r) = 3.14*r^2");
    EXPECT_EQ(lists.Variables, (std::vector<std::string>{"pi=3.14159265358979", "g=10", "r=2"}));
    EXPECT_EQ(lists.Functions,
              (std::vector<std::string>{"pyth(x,y) = (x^2+y^2)^.5", "reci (m)=1/m", "area(r) = 3.14*r^2"}));
}

TEST(ListLinesTest, AListFileHoldsTheLinesThatReadBackIntoTheirList) {
    // Lines given one option at a time may be of any form; those that a list
    // file would bring back elsewhere, or not at all, are named instead.
    const TLists lists{{"r=2", "a(b=1", "nothing", "#x=1", "k=1\nx=2"}, {"sq(x) = x*x", "f=2", "", "h(x)=x\n"}};
    std::vector<std::string> leftOut;
    const std::string text = ListFileText(lists, leftOut, '.');
    EXPECT_EQ(text, "# Variables\nr=2\n# Functions\nsq(x) = x*x\n");
    // Variables left out come first, then functions, each in list order.
    EXPECT_EQ(leftOut, (std::vector<std::string>{"a(b=1", "nothing", "#x=1", "k=1\nx=2", "f=2", "", "h(x)=x\n"}));
}

}  // namespace
}  // namespace pelnix::cli
