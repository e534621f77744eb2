/*
 * Runs pelnix-eval as a separate program and compares its output, errors and exit status with what
 * each row expects. An expression that fails is still an answer: its error line goes to standard
 * output, the remaining expressions are evaluated, and the status is 1. Wrong options and
 * unreadable list files are different: they give status 2, a message on standard error and nothing
 * on standard output. Tables of the first kind go through ExpectRuns, which insists on an empty
 * standard error; tests of the second kind call RunEval and search the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"
#include "EvalRunner.h"
#include "LocaleEnvironment.h"

namespace pelnix {
namespace {

using testing::RunEval;
using testing::TEvalRun;
using testing::TTemporaryFolder;

// Builds the expected line from the engine's own message constants, so the tables check which
// error is reported without repeating its text.
std::string ErrorLine(std::string_view message) { return "error: " + ErrorBoxText(message) + "\n"; }

struct TCliCase {
    std::vector<std::string> Arguments;
    std::string Input;
    std::string Output;
    // 1 as soon as one expression fails, even if others succeed: "1+1", "5/0", "3*reci(3)" prints
    // three lines and ends with 1.
    int ExitStatus;
};

// Uses EXPECT throughout, so a failing row does not hide the rows after it; each failure names the
// command line that reproduces it.
void ExpectRuns(const std::vector<TCliCase>& rows) {
    for (const TCliCase& row : rows) {
        std::string shown;
        // Quotes each argument, so that empty ones and those with spaces stay visible: {"--",
        // "-1+2"} is shown as '--' '-1+2'.
        for (const std::string& argument : row.Arguments) shown += " '" + argument + "'";
        const TEvalRun run = RunEval(row.Arguments, row.Input);
        EXPECT_EQ(run.Output, row.Output) << "pelnix-eval" << shown << " <<< " << row.Input;
        EXPECT_EQ(run.ExitStatus, row.ExitStatus) << "pelnix-eval" << shown << " <<< " << row.Input;
        EXPECT_EQ(run.Errors, "") << "pelnix-eval" << shown;
    }
}

TEST(PelnixEvalTest, ExpressionsFromArgumentsAndStandardInput) {
    // Empty input has no lines and gives no answers, while an empty line is an expression that
    // fails. Of the two CRs in "1\r\r\n" only the last belongs to the line end; the other is an
    // illegal character. The row with a NUL passes the length 6 (1, NUL, +, 1, LF, 2), because a
    // string built from the bare literal would end at the NUL.
    ExpectRuns({
        {{}, "pyth(3,4)\n", "5\n", 0},
        {{"5/0"}, "", ErrorLine(msg::DivisorIsZero), 1},
        {{"1+1", "5/0", "3*reci(3)"}, "", "2\n" + ErrorLine(msg::DivisorIsZero) + "0.999999999999999\n", 1},
        {{"pyth(pyth(3,4),12)", "child_count(2, 3)", "g"}, "", "13\n6\n9.8\n", 0},
        {{"--", "-1+2"}, "", "1\n", 0},
        {{"1"}, "2\n", "1\n", 0},  // arguments win over standard input
        {{}, "", "", 0},
        {{}, "1\n2", "1\n2\n", 0},            // the last line needs no line feed
        {{}, "1\n\n2\n", "1\n" + ErrorLine(msg::IllegalExpression) + "2\n", 1},
        // A line ends at LF or CR LF (Windows pipes and files); any other CR stays in its line.
        {{}, "1+1\r\n2*3\r\n", "2\n6\n", 0},
        {{}, "1\r\n2\n3\r\n4", "1\n2\n3\n4\n", 0},
        {{}, "\r\n", ErrorLine(msg::IllegalExpression), 1},
        {{}, "1\r\r\n", ErrorLine(msg::IllegalCharacters), 1},
        {{}, "1\r", ErrorLine(msg::IllegalCharacters), 1},
        {{}, "1\r2\n", ErrorLine(msg::IllegalCharacters), 1},
        {{}, std::string("1\0+1\n2", 6), ErrorLine(msg::IllegalCharacters) + "2\n", 1},  // a NUL stays in its line
        {{}, "sin(1E19)\nctg(0)\n", "-0.92706316604865\n" + ErrorLine(msg::ZeroDivide), 1},
        {{}, "reci(1,2)\n", ErrorLine(FormatMessage(msg::ListIndexOutOfBounds, "1")), 1},
    });
}

TEST(PelnixEvalTest, ListOptions) {
    // --empty drops the built-in variables and functions alike, so both pi and pyth become
    // unknown. The default pi stands before one given with --var and therefore wins. A bad value
    // such as x=abc fails even the expression 1, which does not use x.
    ExpectRuns({
        {{"--empty", "1+1", "pi"}, "", "2\n" + ErrorLine(FormatMessage(msg::VariableNotFound, "pi")), 1},
        {{"--empty", "pyth(3,4)"}, "", ErrorLine(FormatMessage(msg::FunctionNotFound, "pyth")), 1},
        {{"--var", "x=2", "--var", "y=5", "x*y+pi"}, "", "13.1415926535898\n", 0},
        {{"--func", "sq(x) = x*x", "sq(pyth(3,4))"}, "", "25\n", 0},
        {{"--empty", "--func", "f(x)=f(x)", "f(1)"}, "", ErrorLine(msg::CallsNestedTooDeep), 1},
        {{"--var", "x=abc", "1"}, "", ErrorLine(FormatMessage(msg::NotAFloat, "abc")), 1},
        {{"--var", "pi=3", "pi"}, "", "3.14159265358979\n", 0},  // the first of equal names counts
    });
}

TEST(PelnixEvalTest, ListsOption) {
    const TTemporaryFolder folder;
    // Comments, the empty line and the line of spaces must all be skipped. If "#x=99" were read as
    // a variable, it would come before x=5 and change the answer for x.
    const std::string path = folder.Write("lists",
                                          "# lists of a test\n"
                                          "\n"
                                          "r=2\n"
                                          "area(r) = 3.14159265358979*r^2\n"
                                          "   \n"
                                          "#x=99\n"
                                          "x=5\n"
                                          "g(a)=a=1\n");  // a function line: "(" before its first "="
    // The last line has no line feed and must still be read, or sq would be unknown.
    const std::string more = folder.Write("more-lists", "x=6\nsq(x) = x*x");
    const std::string notepad = folder.Write("notepad-lists", "# saved on Windows\r\nr=2\r\n\r\nsq(x) = x*x\r\n");
    // With r=2, area(r) is 3.14159265358979*4 = 12.5663706143592. In the second row x is 5 in the
    // first file, 6 in the next and 7 in --var, so x gives 5 and sq(x) 25, although --var is
    // written first. --empty removes the defaults but not what --lists brings.
    ExpectRuns({
        {{"--lists", path, "area(r)", "x", "sq(3)"}, "", "12.5663706143592\n5\n" +
             ErrorLine(FormatMessage(msg::FunctionNotFound, "sq")), 1},
        // The files come in order, before --var and --func; the first of equal names counts.
        {{"--var", "x=7", "--lists", path, "--lists", more, "x", "sq(x)"}, "", "5\n25\n", 0},
        {{"--empty", "--lists", path, "pi"}, "", ErrorLine(FormatMessage(msg::VariableNotFound, "pi")), 1},
        {{"--lists", path, "1"}, "", "1\n", 0},
        {{"--lists", notepad, "sq(r)"}, "", "4\n", 0},
    });
}

TEST(PelnixEvalTest, ListFileErrorsNameTheFileAndLine) {
    const TTemporaryFolder folder;
    struct TCase {
        std::string Text;
        std::string Where;  // after the file's name
        std::string Says;
    };
    const std::vector<TCase> cases = {
        {"r=2\n# fine\n\npyth\n", ":4: ", "'pyth'"},
        {"r=2\nf = x7\n", ":2: ", "'f = x7'"},  // a variable line: no "(" before its "="
        {"a=1\rb=2\r\n", ":1: ", "'a=1\\rb=2'"},
        {"a=1\n\xB0\xEB=2\n", "': ", "line 2 is not UTF-8"},
    };
    for (const TCase& row : cases) {
        const std::string broken = folder.Write("broken-lists", row.Text);
        const TEvalRun run = RunEval({"--lists", broken, "1"});
        EXPECT_EQ(run.ExitStatus, 2) << row.Text;
        // A broken list file stops the run before the expression 1 is answered.
        EXPECT_EQ(run.Output, "");
        EXPECT_NE(run.Errors.find(broken + row.Where), std::string::npos) << run.Errors;
        EXPECT_NE(run.Errors.find(row.Says), std::string::npos) << run.Errors;
    }

    // The first path does not exist; the second exists but is a folder, so it has no text to read.
    for (const std::string unreadable : {"/nonexistent/lists", "/"}) {
        const TEvalRun missing = RunEval({"--lists", unreadable, "1"});
        EXPECT_EQ(missing.ExitStatus, 2) << unreadable;
        EXPECT_EQ(missing.Output, "");
        EXPECT_NE(missing.Errors.find("'" + unreadable + "'"), std::string::npos) << missing.Errors;
    }
}

TEST(PelnixEvalTest, DecimalSeparatorOption) {
    // The separator applies to what is typed and to what is printed: 1,5*2 is read as 1.5*2, and
    // 1/4 is shown as 0,25. Once it is a comma, 1.5 is no longer a number. "#" separates
    // arguments, as in pyth(3#4).
    ExpectRuns({
        {{"--decimal-separator", ",", "pi", "pyth(3#4)", "1,5*2", "1/4"}, "", "3,14159265358979\n5\n3\n0,25\n", 0},
        {{"--decimal-separator", ",", "1.5"}, "", ErrorLine(FormatMessage(msg::NotAFloat, "1.5")), 1},
        {{"--decimal-separator=.", "0.5"}, "", "0.5\n", 0},
    });
}

// A separator that an expression could read as something else is refused:
// it would turn a value into a name, an operator or a split line. So is one
// that an expression may not hold, with which no fraction could be typed.
TEST(PelnixEvalTest, OnlyAnUnmistakableSeparatorIsTaken) {
    // Besides single signs the list has values of other lengths: none at all, two dots, and one
    // letter of two bytes.
    for (const std::string separator : {"(", ")", "#", "=", "@", "+", "-", "^", "|", "\\", "_", "a", "E", "5", " ",
                                        "\t", "\n", "\x7f", "\xc3\xa9", "..", "", ";", "~", "'", ":"}) {
        const TEvalRun run = RunEval({"--decimal-separator", separator, "1"});
        EXPECT_EQ(run.ExitStatus, 2) << "'" << separator << "'";
        EXPECT_EQ(run.Output, "") << "'" << separator << "'";
        // The value is quoted exactly as given, even a tab or a line feed.
        EXPECT_NE(run.Errors.find("'" + separator + "'"), std::string::npos) << run.Errors;
    }
}

TEST(PelnixEvalTest, SeedOption) {
    // The expected numbers pin the generator's sequence for each seed, so a change to the
    // generator shows here. One sequence runs through all expressions of a run, whether they come
    // as arguments or as lines: seed 1 gives 31, then 861. 4294967297 is 2^32 + 1 and so acts as
    // seed 1.
    ExpectRuns({
        {{"--seed", "1", "random(1000)", "random(1000)", "random(1000)"}, "", "31\n861\n202\n", 0},
        {{"--seed", "4294967297", "random(1000)"}, "", "31\n", 0},  // taken modulo 2^32
        {{"--seed", "-1", "random(1000)", "random(1000)"}, "", "968\n201\n", 0},
        {{"--seed", "1"}, "random(1000)\nrandom(1000)\n", "31\n861\n", 0},
    });
}

TEST(PelnixEvalTest, UsageErrorsNameWhatIsWrong) {
    struct TUsageCase {
        std::vector<std::string> Arguments;
        std::string Named;  // what the message must quote
    };
    // For a word such as -1+2 only the dash and the first character, '-1', are named, since it is
    // read as a short option. Empty values are quoted as '' so that the message still shows what
    // was given.
    const std::vector<TUsageCase> rows = {
        {{"--nope", "1"}, "'--nope'"},
        {{"-1+2"}, "'-1'"},
        {{"1", "-2^2"}, "'-2'"},  // an expression after another is still read as options
        {{"--var"}, "'--var'"},
        {{"--decimal-separator", "ab", "1"}, "'ab'"},
        {{"--decimal-separator", "", "1"}, "''"},
        {{"--seed", "x", "1"}, "'x'"},
        {{"--seed", "", "1"}, "''"},
        {{"--empty=1", "1"}, "'--empty=1'"},
        // A list line with a line break would not read back from a saved list file.
        {{"--seed", "042", "--var", "k=(.14\narea(r)\n:funcs\n:x\n--empty"}, "--var takes a single list line"},
        {{"--func", "f(x) = x\ng(x) = x", "1"}, "--func takes a single list line"},
    };
    for (const TUsageCase& row : rows) {
        const TEvalRun run = RunEval(row.Arguments);
        EXPECT_EQ(run.ExitStatus, 2) << row.Arguments[0];
        EXPECT_EQ(run.Output, "") << row.Arguments[0];
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the program's name.
        EXPECT_EQ(run.Errors.rfind("pelnix-eval: ", 0), 0u) << run.Errors;
        EXPECT_NE(run.Errors.find(row.Named), std::string::npos) << run.Errors;
    }
}

TEST(PelnixEvalTest, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        const TEvalRun help = RunEval({option, "1"});
        EXPECT_EQ(help.ExitStatus, 0) << option;
        EXPECT_EQ(help.Output.rfind("Usage: pelnix-eval", 0), 0u) << option;
    }
    for (const char* option : {"--version", "-V"}) {
        const TEvalRun version = RunEval({option});
        EXPECT_EQ(version.ExitStatus, 0) << option;
        // PELNIX_VERSION must be a string literal, as it is joined with its neighbours at compile
        // time.
        EXPECT_EQ(version.Output, "pelnix-eval " PELNIX_VERSION "\n") << option;
    }
}

TEST(PelnixEvalTest, TheLocaleGivesTheSeparator) {
    // Checked before the possible skip, so the default separator is tested even where no comma
    // locale is installed.
    ExpectRuns({{{"1/4"}, "", "0.25\n", 0}});
    const testing::TCommaLocale comma;
    if (!comma.Missing().empty()) GTEST_SKIP() << comma.Missing();
    // The comma has two roles here: it separates the arguments in pyth(3,4) and marks the fraction
    // in 1,5*2.
    const TEvalRun run = RunEval({"1/4", "pi", "pyth(3,4)", "1,5*2"}, "", comma.Environment());
    EXPECT_EQ(run.Output, "0,25\n3,14159265358979\n5\n3\n");
    // The option outranks the locale.
    EXPECT_EQ(RunEval({"--decimal-separator", ".", "1/4"}, "", comma.Environment()).Output, "0.25\n");
}

TEST(PelnixEvalTest, AMillionLines) {
    std::string input;
    for (int i = 0; i < 1000000; ++i) input += (i % 2 ? "1+1\n" : "(2)*3\n");
    const TEvalRun run = RunEval({"--empty"}, input);
    EXPECT_EQ(run.ExitStatus, 0);
    std::string expected;
    for (int i = 0; i < 1000000; ++i) expected += (i % 2 ? "2\n" : "6\n");
    // Compared inside EXPECT_TRUE so that a failure prints a size, not megabytes of text.
    EXPECT_TRUE(run.Output == expected) << "output of " << run.Output.size() << " bytes differs";
}

TEST(PelnixEvalTest, ALineOfTenMegabytes) {
    std::string sum = "1";
    while (sum.size() < 10000000) sum += "+1";
    // The sum has one more 1 than it has plus signs. It grows by two characters from length 1 to
    // 10000001, so it has 10000001/2 + 1 = 5000001 terms.
    const std::string terms = std::to_string(sum.size() / 2 + 1);
    // A million nested parentheses, which a parser recursing for each one would have to hold on
    // its stack.
    std::string nested = std::string(1000000, '(') + "2" + std::string(1000000, ')');
    const TEvalRun run = RunEval({}, sum + "\n(" + sum + ")*2\n" + nested + "\n");
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Output, terms + "\n" + std::to_string((sum.size() / 2 + 1) * 2) + "\n2\n");
}

}  // namespace
}  // namespace pelnix
