/*
 * Pins how a list line is taken apart and which variable names are accepted or shortened. The
 * splitting helpers all run on the same rows, so their answers for one line must agree. The name
 * tests cover two separate rules: the characters a name may contain, and the length at which it is
 * cut.
 */
#include "ListLineRules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pelnix {
namespace {

// Each line split at its first "=", its kind and the name a function line
// defines, as the registries, list files, the window and pelnix-eval take them.
TEST(ListLineRulesTest, ALineSplitsAtItsFirstEquals) {
    // Without "=" the whole line counts as the part before it. Only a parenthesis before the "="
    // makes a function line, so "f=g(x)" is not one. Blanks around the "=" are kept, as in "r ".
    const struct {
        std::string_view line, before, after;
        bool hasEquals, function;
        std::string_view functionName;
    } rows[] = {
        {"pi=3.14", "pi", "3.14", true, false, "pi"},
        {"r =2", "r ", "2", true, false, "r "},
        {"a=b=1", "a", "b=1", true, false, "a"},
        {"pyth(x,y) = (x^2+y^2)^.5", "pyth(x,y) ", " (x^2+y^2)^.5", true, true, "pyth"},
        {"f=g(x)", "f", "g(x)", true, false, "f"},
        {"f(x)", "f(x)", "", false, true, "f"},
        {"nothing", "nothing", "", false, false, "nothing"},
        {"=1", "", "1", true, false, ""},
        {"", "", "", false, false, ""},
        {"面积(半径) = 3,14*半径^2", "面积(半径) ", " 3,14*半径^2", true, true, "面积"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BeforeEquals(row.line), row.before) << row.line;
        EXPECT_EQ(AfterEquals(row.line), row.after) << row.line;
        EXPECT_EQ(HasEquals(row.line), row.hasEquals) << row.line;
        EXPECT_EQ(IsFunctionLine(row.line), row.function) << row.line;
        EXPECT_EQ(FunctionLineName(row.line), row.functionName) << row.line;
    }
}

// A lone digit is refused, yet "1x" passes. "a=b" passes too, although a line starting with it
// would split after "a".
TEST(ListLineRulesTest, TypableVariableNames) {
    for (const std::string_view name : {"x", "x1", "_", "重力", "1x", "x.y", "a#b", "a,b", "a=b"})
        EXPECT_TRUE(IsTypableVariableName(name)) << name;
    for (const std::string_view name : {"", "1", "9", "a b", " ", "a+b", "a-b", "a*b", "a/b", "a\\b", "a%b",
                                        "a^b", "a&b", "a|b", "a<b", "a>b", "a@b", "f(x)", "a)"})
        EXPECT_FALSE(IsTypableVariableName(name)) << name;
}

TEST(ListLineRulesTest, AVariableNameIsKeptToTwentyFourCharactersOfTheCodePage) {
    const std::string ascii30 = "abcdefghijklmnopqrstuvwxyz1234";
    EXPECT_EQ(StoredVariableName(ascii30), ascii30.substr(0, 24));
    EXPECT_FALSE(FitsVariableName(ascii30));
    EXPECT_TRUE(FitsVariableName(ascii30.substr(0, 24)));
    std::string chinese13;
    for (int i = 0; i < 13; ++i) chinese13 += "变";
    // A Chinese character counts as two towards the 24 but takes three bytes in UTF-8, so twelve
    // fit and the substr length is 12 * 3.
    EXPECT_EQ(StoredVariableName(chinese13), chinese13.substr(0, 12 * 3));
    EXPECT_FALSE(FitsVariableName(chinese13));
    EXPECT_TRUE(FitsVariableName(chinese13.substr(0, 12 * 3)));
    // "a" and the Chinese character use three of the 24, which leaves room for 21 of the 22
    // letters.
    EXPECT_EQ(StoredVariableName("a变" + std::string(22, 'b')), "a变" + std::string(21, 'b'));
}

}  // namespace
}  // namespace pelnix
