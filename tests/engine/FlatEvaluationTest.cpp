/*
 * Checks the evaluation of texts without parentheses: preparing the text, reading operands and
 * operators, and combining them by priority. Tables of expressions run through EvaluateFlat in the
 * fixture's engine and are compared as number text, or by the exact class and message of the
 * error. A second evaluator then reads a whole text into queues before combining anything, and
 * fixed and random texts must give the same bytes or the same error in both. The remaining tests
 * call the text checks, the preparation and the arithmetic functions directly.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "CharClasses.h"
#include "CharSets.h"
#include "Errors.h"
#include "FlatEvaluation.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Registries.h"
#include "Stacks.h"
#include "ExtendedTesting.h"

namespace pelnix {
namespace {

struct ValueRow {
    std::string expression;
    // The tests of CheckExpressionText and PrepareExpression use the same row for the text they
    // expect after the call.
    std::string expected;  // number text of the value
};

struct FailureRow {
    std::string expression;
    std::string message;
    // Compared with the class actually thrown, so naming a base class of it here would fail the
    // row.
    std::type_index kind;
};

std::string NotAFloat(std::string_view text) { return FormatMessage(msg::NotAFloat, text); }
std::string NotFound(std::string_view name) { return FormatMessage(msg::VariableNotFound, name); }

// Runs action and checks that it raises exactly this message and class.
template <typename Action>
void ExpectFailure(Action action, const std::string& message, std::type_index kind,
                   const std::string& context) {
    // Exceptions outside the Exception family are not caught here and end the test through the
    // framework. A missing error is recorded without leaving the test, so the remaining rows still
    // run.
    try {
        action();
        ADD_FAILURE() << context << ": no error, expected " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, message) << context;
        EXPECT_EQ(std::type_index(typeid(e)), kind) << context << ": " << typeid(e).name();
    }
}

class FlatEvaluationTest : public ::testing::Test {
protected:
    // The tables count on x being 3 and on y, e and E being unknown; a test that needs e as a
    // variable adds it to its own engine.
    void SetUp() override { engine.AddVariable("x", 3); }

    void ExpectValues(const std::vector<ValueRow>& rows) {
        for (const ValueRow& row : rows) {
            // Caught row by row, so that one unexpected error does not hide the results of the
            // rows after it.
            try {
                EXPECT_EQ(NumberToText(EvaluateFlat(Scope(), row.expression)), row.expected) << row.expression;
            } catch (const Exception& e) {
                ADD_FAILURE() << row.expression << ": " << e.Message;
            }
        }
    }

    void ExpectFailures(const std::vector<FailureRow>& rows) {
        for (const FailureRow& row : rows)
            ExpectFailure([&] { EvaluateFlat(Scope(), row.expression); }, row.message, row.kind, row.expression);
    }

    TScope Scope() { return EngineScope(engine); }

    TEngine engine;
};

const std::type_index Illegal = typeid(EUnexpectedExpression);
const std::type_index Parsing = typeid(EParsingError);
const std::type_index Convert = typeid(EConvertError);

TEST_F(FlatEvaluationTest, PrioritiesAndLeftToRightGrouping) {
    // The shifts bind tightest, then "&", "^", "*" and "+". In the row with every level, 3<1 is 6,
    // 2&6 is 2, 3^2 is 9, 2*9 is 18 and 1+18 is 19. Operators of equal priority group to the left:
    // 2^3^2 is 8^2.
    ExpectValues({
        {"8-3-2", "3"},
        {"2^3^2", "64"},  // the power groups to the left as well
        {"1+2&3", "3"},
        {"8>1+1", "5"},
        {"2+3*4^2", "50"},
        {"2*3<1", "12"},
        {"1&3<1", "0"},
        {"12/4/3", "1"},
        {"2^2*3+1", "13"},
        {"1+2*3^2&3<1", "19"},  // every level pending at once: 1+2*(3^(2&(3<1)))
        {"3 + 4", "7"},
    });
}

TEST_F(FlatEvaluationTest, SignsAfterOperatorsAndAtTheStart) {
    // A "-" at the start becomes a subtraction from an added 0, so the power is taken first and
    // "-2^2" is -4. A "-" right after an operator is part of the operand, so "0+-2^2" squares -2.
    ExpectValues({
        {"2*-3", "-6"},
        {"2*-x", "-6"},
        {"2--3", "5"},
        {"2^-1", "0.5"},
        {"-x", "-3"},
        {"-2^2", "-4"},   // 0-2^2
        {"0+-2^2", "4"},  // the sign belongs to the operand
        {"+5", "5"},
    });
}

TEST_F(FlatEvaluationTest, ExponentSignsStayInTheNumber) {
    // In "1e-5-1" the first "-" follows an exponent letter with a digit before it and stays in the
    // number; the second follows "5" and subtracts, giving 0.00001-1.
    ExpectValues({
        {"1E-5*2", "2E-5"},
        {"1.5e+3", "1500"},
        {"2e3", "2000"},
        {"1e-5-1", "-0.99999"},
        {"2*1E-3", "0.002"},
    });
}

TEST_F(FlatEvaluationTest, IntegerDivisionAndRemainderTruncate) {
    // Both operands are truncated before the division: 7.9%2.9 is 7%2. The remainder takes the
    // sign of the dividend, so -7%2 is -1.
    ExpectValues({
        {"7%-2", "1"},
        {"0+-7%2", "-1"},
        {"7\\2", "3"},
        {"0+-7\\2", "-3"},
        {"7.9\\2", "3"},
        {"7.9%2.9", "1"},
        // Computed exactly: the one quotient outside the 64-bit range.
        {"0+-9223372036854775808\\-1", "9.22337203685478E18"},
        {"0+-9223372036854775808%-1", "0"},
        {"0\\-1", "0"},
    });
}

TEST_F(FlatEvaluationTest, BitOperatorsAndShifts) {
    // For "1<-1" the low 8 bits of the count are 255; that is 128 or more, so the shift is by 255
    // mod 32 = 31 and gives 2^31. The result is read as a signed 64-bit number, which makes "1<63"
    // negative. In "0+-8>60" the top four bits of -8, all ones, come down as 15.
    ExpectValues({
        {"5&3", "1"},
        {"5|3", "7"},
        {"0+-1&255", "255"},
        {"1<3", "8"},
        {"1<63", "-9.22337203685478E18"},
        {"1<64", "0"},
        {"1<127", "0"},
        {"1<128", "1"},     // counts from 128 on shift by the count mod 32
        {"1<256", "1"},     // only the low 8 bits of the count
        {"1<-1", "2147483648"},
        {"0+-8>60", "15"},  // logical: zeros come in from the left
        {"0+-8>1", "9.22337203685478E18"},
        {"5.9&3.9", "1"},
    });
}

TEST_F(FlatEvaluationTest, Powers) {
    // 2^16383 is the largest power of two the extended format holds. At the other end 1E-6000, the
    // square of 1E-3000, lies below its range and becomes 0 without an error.
    ExpectValues({
        {"0^0", "0"},
        {"5^0", "1"},
        {"0^2", "0"},
        {"2^10", "1024"},
        {"0+-2^3", "-8"},
        {"2^-2", "0.25"},
        {"4^0.5", "2"},
        {"2^0.5", "1.4142135623731"},
        {"10^2.5", "316.227766016838"},
        {"2^16383", "5.94865747678616E4931"},
        {"1^1E20", "1"},
        {"0.5^1E30", "0"},   // an underflow passes silently
        {"1E-3000^2", "0"},
    });
}

TEST_F(FlatEvaluationTest, TerminatorsAndNeutralCharacters) {
    // "@" gives its left operand, so "1@2+3" works out 5 and drops it. Characters that are neither
    // operators nor parts of operands are skipped between operands, which leaves "1+2" of "#1+,2".
    ExpectValues({
        {"1@2+3", "1"},  // the rest is still evaluated, but the left value wins
        {"2+3@", "5"},
        {"_x", "3"},     // a neutral character never begins an operand
        {"#1+,2", "3"},
    });
}

TEST_F(FlatEvaluationTest, DivisionFailures) {
    // Two separate tests are covered: the divisor as written must not be 0, and for "%" and "\\"
    // it must not be 0 after truncation either. They raise different classes. "1@2/0" fails
    // although its right side would be dropped.
    ExpectFailures({
        {"5/0", msg::DivisorIsZero, typeid(EArithmeticError)},
        {"5/-0", msg::DivisorIsZero, typeid(EArithmeticError)},
        {"5%0", msg::DivisorIsZero, typeid(EArithmeticError)},
        {"5\\0", msg::DivisorIsZero, typeid(EArithmeticError)},
        {"1@2/0", msg::DivisorIsZero, typeid(EArithmeticError)},
        // The divisor passes its test but truncates to zero.
        {"5%0.5", msg::DivByZero, typeid(EDivByZero)},
        {"5\\0.5", msg::DivByZero, typeid(EDivByZero)},
        {"5\\-0.5", msg::DivByZero, typeid(EDivByZero)},
    });
}

TEST_F(FlatEvaluationTest, ArithmeticFailures) {
    const std::type_index invalid = typeid(EInvalidOp);
    const std::type_index zeroDivide = typeid(EZeroDivide);
    const std::type_index overflow = typeid(EOverflow);
    // A negative exponent is worked out as the positive power first. So 10^-5000 overflows at
    // 10^5000, and 1E-3000^-2 divides by a power that has already become 0. 9223372036854775808 is
    // 2^63, one more than the largest signed 64-bit integer.
    ExpectFailures({
        {"0^-1", msg::ZeroDivide, zeroDivide},
        {"0^0.5", msg::ZeroDivide, zeroDivide},
        {"1E-3000^-2", msg::ZeroDivide, zeroDivide},  // the positive power underflowed to 0
        {"0+-8^0.5", msg::InvalidOp, invalid},
        {"0+-2^3000000000", msg::InvalidOp, invalid},  // too large for the integral path
        {"10^-5000", msg::Overflow, overflow},  // checked before the reciprocal
        {"2^16384", msg::Overflow, overflow},
        {"2^3000000000", msg::Overflow, overflow},
        {"2^1E30", msg::Overflow, overflow},
        {"1E4932*10", msg::Overflow, overflow},
        {"1E4932+1E4932", msg::Overflow, overflow},
        {"0+-1E4932-1E4932", msg::Overflow, overflow},
        {"1E4932/0.1", msg::Overflow, overflow},
        // Integer operands must fit in 64 bits.
        {"1E19&1", msg::InvalidOp, invalid},
        {"1<1E19", msg::InvalidOp, invalid},
        {"9223372036854775808%2", msg::InvalidOp, invalid},
        {"9223372036854775808\\2", msg::InvalidOp, invalid},
    });
}

TEST_F(FlatEvaluationTest, MalformedTexts) {
    // In "2---3" the first "-" is the operator; each of the next two follows an operator character
    // and counts as a sign, which makes the operand "--3". An operator with no operand before it,
    // as in "*3", leaves an empty text that fails as a number.
    ExpectFailures({
        {"", msg::IllegalExpression, Illegal},
        {"   ", msg::IllegalExpression, Illegal},
        {"+", msg::IllegalExpression, Illegal},
        {"@", msg::IllegalExpression, Illegal},
        {"2+", msg::IllegalExpression, Illegal},  // the added terminator follows "+"
        {"2*/3", msg::IllegalExpression, Illegal},
        {"2-+3", msg::IllegalExpression, Illegal},
        {"2@@", msg::IllegalExpression, Illegal},
        {"1\t+2", msg::IllegalCharacters, Illegal},
        {"x=3", msg::IllegalCharacters, Illegal},
        {"2---3", NotAFloat("--3"), Convert},
        {"*3", NotAFloat(""), Convert},  // no operand text before the first operator
        {"@5", NotAFloat(""), Convert},
        {"1,5", NotAFloat("1,5"), Convert},
        {"1.2.3", NotAFloat("1.2.3"), Convert},
        {"1#2", NotAFloat("1#2"), Convert},
    });
}

TEST_F(FlatEvaluationTest, NamesAndNumbersAreToldApartByTheirLetters) {
    // An operand is a name if it holds "_" or a letter other than E and e, or is a lone E or e.
    // Hence "e2" fails as a number but "2x" as a name. In "-e+1" the "e" follows a character that
    // is no name character, so it takes the "+" like an exponent and the whole stays one operand.
    ExpectFailures({
        {"2x", NotFound("2x"), Parsing},
        {"x_", NotFound("x_"), Parsing},
        {"a_b", NotFound("a_b"), Parsing},
        {"1_", NotFound("1_"), Parsing},  // a neutral character inside an operand stays in it
        {"e", NotFound("e"), Parsing},  // E and e alone are names
        {"E", NotFound("E"), Parsing},
        {"pie", NotFound("pie"), Parsing},
        {"e2", NotAFloat("e2"), Convert},
        {"E3", NotAFloat("E3"), Convert},
        {"x2e+1", NotFound("x2e+1"), Parsing},  // one operand: the exponent rule applies after 2
        {"2*-e+1", NotAFloat("-e+1"), Convert},
        {"2*-y", NotFound("y"), Parsing},       // a negated name is looked up without its sign
    });
}

TEST_F(FlatEvaluationTest, AnUnfinishedExponentIsAnIllegalExpression) {
    // The exponent rule takes the terminator, so the text ends inside an
    // operand; that is reported rather than read as a missing value.
    ExpectFailures({
        {"x+2e", msg::IllegalExpression, Illegal},
        {"2*-e", msg::IllegalExpression, Illegal},
        {"x*2+3e", msg::IllegalExpression, Illegal},
        {"2e", msg::IllegalExpression, Illegal},
        {"1E", msg::IllegalExpression, Illegal},
        {"1E@", msg::IllegalExpression, Illegal},
    });
}

TEST_F(FlatEvaluationTest, VariablesNamedEAndLongNames) {
    engine.AddVariable("e", 2.5);
    engine.AddVariable("pie", 7);
    const std::string longName(300, 'n');
    // The shortening applies to storing, not to looking up: the full name is not found, its error
    // shows the first 255 characters, and the 24-character form finds the 9.
    engine.AddVariable(longName, 9);  // stored under its first 24 characters
    ExpectValues({
        {"e*2", "5"},
        {"pie-e", "4.5"},
        {"e+e", "5"},
    });
    ExpectFailures({
        {"E", NotFound("E"), Parsing},
        {longName, NotFound(longName.substr(0, 255)), Parsing},
    });
    EXPECT_EQ(NumberToText(EvaluateFlat(Scope(), longName.substr(0, 24) + "*2")), "18");
}

TEST_F(FlatEvaluationTest, TextsWithParenthesesGiveTheNoValueWithoutChecks) {
    // The last text holds a tab and "=", both illegal, and still raises nothing: parentheses are
    // looked for before the characters are checked.
    for (const std::string text : {"(1+2)", "1)", "sin()", "() \t="})
        EXPECT_TRUE(IsNaN(EvaluateFlat(Scope(), text))) << text;
}

TEST_F(FlatEvaluationTest, TheCallersTextIsLeftUnchanged) {
    // Preparing this text gives "0-x+1@"; the caller must see none of that.
    const std::string text = "-x + 1";
    EXPECT_EQ(EvaluateFlat(Scope(), text), -2);
    EXPECT_EQ(text, "-x + 1");
}

TEST_F(FlatEvaluationTest, LongChainsAreEvaluated) {
    // With every operand 1 the sum equals the number of operands, so one lost or read twice would
    // show in the result.
    std::string chain = "1";
    for (int i = 1; i < 200000; ++i) chain += "+1";
    EXPECT_EQ(NumberToText(EvaluateFlat(Scope(), chain)), "200000");
}

// A read fault anywhere in the text outranks an operator's fault before it,
// as if the whole text were read before anything is combined.
TEST_F(FlatEvaluationTest, ReadFaultsOutrankOperatorFaultsEarlierInTheText) {
    // A reader that combines as it goes meets the operator's fault first, and has to hold it back
    // until the rest of the text has been read. The row "1@2/0" has no read fault, so there the
    // division is what gets reported.
    ExpectFailures({
        {"1/0+y", NotFound("y"), Parsing},
        {"5%0.5+y", NotFound("y"), Parsing},
        {"1/0+2*/3", msg::IllegalExpression, Illegal},
        {"1/0+2e", msg::IllegalExpression, Illegal},
        {"0^-1+1.2.3", NotAFloat("1.2.3"), Convert},
        {"1E4932*10+x-2---3", NotAFloat("--3"), Convert},
        {"1<1E19+2x", NotFound("2x"), Parsing},
        {"1@2/0", msg::DivisorIsZero, typeid(EArithmeticError)},
        {"1/0+y/0", NotFound("y"), Parsing},
        {"2*/3+1/0", msg::IllegalExpression, Illegal},
        {"y+1/0", NotFound("y"), Parsing},
    });
}

// ---- Reading pair by pair against reading the whole text first ------------------------------

// Flat evaluation as first written: the prepared text is split into a queue
// of operands and a queue of operators, and only then combined.
namespace byqueues {

bool EndsInExponentLetter(std::string_view operand) {
    // A lone "e" is a name and "pie" has a name character before its last letter, so neither waits
    // for an exponent; "2e" and "-e" do.
    if (operand.size() < 2) return false;
    const char last = operand.back();
    return (last == 'E' || last == 'e') && !sets::In(sets::NameChars(), operand[operand.size() - 2]);
}

bool HoldsAnyOf(const TCharSet& set, std::string_view text) {
    for (char c : text)
        if (sets::In(set, c)) return true;
    return false;
}

Extended OperandValue(const TScope& scope, std::string_view operand) {
    // An empty operand is no name and goes to TextToNumber, which rejects it. That also makes the
    // later look at the first character valid, since a name holds at least one.
    const bool isName = HoldsAnyOf(sets::NameCharsButE(), operand) ||
                        (operand.size() == 1 && HoldsAnyOf(sets::NameChars(), operand));
    if (!isName) return TextToNumber(operand, scope.Engine.DecimalSeparator);
    if (operand.front() == '-') return -VariableValue(scope.Context, operand.substr(1));
    return VariableValue(scope.Context, operand);
}

// The two vectors run in parallel: the operator at an index is the one that follows the operand at
// that index. Next is their common reading position.
struct TQueues {
    std::vector<Extended> Operands;
    std::vector<char> Operators;
    std::size_t Next = 0;

    bool Empty() const { return Next == Operators.size(); }
    void Take(Extended& operand, char& op) {
        // Past the end this hands out no value and the code 0 without moving on. A text of one
        // operand, such as "5@", thus still gives Combine a second pair, and "@" ignores the right
        // value.
        operand = Empty() ? NoValue() : Operands[Next];
        op = Empty() ? '\0' : Operators[Next];
        if (!Empty()) ++Next;
    }
};

TQueues Tokenize(const TScope& scope, std::string_view text) {
    TQueues queues;
    constexpr std::size_t noOperand = std::string_view::npos;
    std::size_t operandStart = noOperand;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character before decides: in "2--3" the first "-" follows "2" and is an operator,
        // the second follows an operator and starts the operand "-3".
        const bool isSign = c == '-' && i > 0 && sets::In(sets::Operators(), text[i - 1]);
        if (sets::In(sets::OperandChars(), c) || isSign) {
            if (operandStart == noOperand) operandStart = i;
            continue;
        }
        // A neutral character is passed over, but the start of an operand stays set. The operand
        // is later cut out as one piece, so "1#2" keeps its "#", while a leading "_" in "_x" is
        // left out.
        if (!sets::In(sets::Operators(), c)) continue;
        if (i + 1 < text.size() && sets::In(sets::OperatorsButMinus(), text[i + 1]))
            throw EUnexpectedExpression(msg::IllegalExpression);
        const std::string_view operand =
            operandStart == noOperand ? std::string_view() : text.substr(operandStart, i - operandStart);
        // The start is kept, so the operator becomes part of the operand: in "1E-5*2" the text up
        // to "-" is "1E", and at "*" it is "1E-5".
        if (EndsInExponentLetter(operand)) continue;
        queues.Operands.push_back(OperandValue(scope, operand));
        queues.Operators.push_back(c);
        operandStart = noOperand;
    }
    // An operand is still open here if the exponent rule took the terminator as well, as with
    // "x+2e@".
    if (operandStart != noOperand) throw EUnexpectedExpression(msg::IllegalExpression);
    return queues;
}

// Holds two neighbouring operators, with left before op and right between op and next; pairs that
// have to wait go on the two stacks, which grow and shrink together. For 2+3*4^2 it pushes 2+ and
// 3*, works out 4^2 = 16, then takes the pairs back for 3*16 = 48 and 2+48 = 50.
Extended Combine(TQueues& queues) {
    TSpecialStack values;
    TStack operators;
    Extended left, right;
    char op, next;
    queues.Take(left, op);
    bool takeNext = true;
    for (;;) {
        if (takeNext) queues.Take(right, next);
        // The comparison is strict, so an operator of the same priority is applied at once and
        // 8-3-2 gives 3, not 7.
        if (OperatorPriority(op) < OperatorPriority(next)) {
            values.Push(left);
            operators.Push(op);
            left = right;
            op = next;
            takeNext = true;
            continue;
        }
        left = ApplyOperator(op, left, right);
        op = next;
        if (values.Count() == 0 && operators.Count() == 0 && queues.Empty()) return left;
        // While a pair waits on the stacks, no new one is read: the waiting operator must first be
        // compared with the same next operator, or it would be passed over.
        takeNext = values.Count() == 0;
        if (takeNext) continue;
        right = left;
        next = op;
        left = values.Top();
        values.Pop();
        op = static_cast<char>(operators.Top());
        operators.Pop();
    }
}

// Takes the text by value because the preparation rewrites it. The preparation, the priorities and
// the operators are the engine's own, so this comparison tests reading and order, not the
// arithmetic itself.
Extended EvaluateFlat(const TScope& scope, std::string text) {
    if (text.find_first_of("()") != std::string::npos) return NoValue();
    PrepareExpression(text);
    TQueues queues = Tokenize(scope, text);
    return Combine(queues);
}

}  // namespace byqueues

// The value's bytes, or the error's class and message.
template <typename Evaluate>
std::string FlatOutcome(Evaluate evaluate, const std::string& text) {
    try {
        const Extended value = evaluate(text);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        std::string shown = NumberToText(value) + " [";
        // Ten bytes are the 80 bits of an extended value; padding after them has no defined
        // content and is left out. The bytes show differences that 15-digit text hides, such as
        // the last bits or the sign of a zero.
        for (int i = 0; i < 10; ++i) shown += std::to_string(bytes[i]) + " ";
        return shown + "]";
    } catch (const Exception& e) {
        return std::string("error ") + typeid(e).name() + ": " + e.Message;
    }
}

// Chains of operands and operators, mostly well formed, with the pieces
// where faults meet: unknown names, zero divisors, overflows, integer
// operands out of range, operators side by side, unfinished exponents.
std::vector<std::string> RandomFlatTexts(unsigned seed, int count) {
    const std::vector<std::string> operands = {
        "1", "2", "0", "0.5", "3", "10", "64", "1E4932", "1E-3", "x", "-x", "e", "E", "y", "2e",
        "-2", ".5", "_x", "1,5", "1E19", "", " 7 ",
    };
    const std::vector<std::string> operators = {
        "+", "-", "*", "/", "\\", "%", "^", "&", "|", "<", ">", "@", "*-", "**", "--", " + ", "=",
    };
    // A fixed seed repeats the same texts from run to run with one standard library. The
    // distributions are not specified exactly, so another library may draw different texts.
    std::mt19937 random(seed);
    const auto pick = [&](const std::vector<std::string>& pieces) {
        return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    };
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string text = pick(operands);
        // Up to seven operators with operands follow the first operand. The empty operand and the
        // pieces with two operator characters are what put operators side by side.
        for (int n = std::uniform_int_distribution<int>(0, 7)(random); n > 0; --n) text += pick(operators) + pick(operands);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(FlatEvaluationTest, ReadingPairByPairAgreesWithReadingTheWholeTextFirst) {
    // Defined here so that "e" can also give a value; "E" and "y" stay unknown and supply the read
    // faults.
    engine.AddVariable("e", 2.5);
    std::vector<std::string> texts = {
        "1/0+y", "5%0.5+y", "2*/3", "1@2/0", "1@2+3", "x+2e", "2e", "1+2*3^2&3<1", "-x", "+5",
        "0+-2^2", "2---3", "*3", "1E4932*10+1.2.3", "1<1E19+y", "2^3^2", "8>1+1", "x*2+3e",
        // where the text begins and ends
        "-", "+", "@", "-@", "5@", "1e@", "1E", "1+", "1E+", "-*3", "+-3", "--3", "- 3", " -3 ", "1 E+2",
        "2e-", "x,", ",", "1+,,", "-e", "+E",
        // numbers alone
        "0", "007", "1234567890123456789", "18446744073709551615", "99999999999999999999", "1.5", "1 2",
    };
    for (std::string& text : RandomFlatTexts(20240611, 20000)) texts.push_back(std::move(text));
    for (const std::string& text : texts) {
        // The assertion stops at the first difference, since one cause could otherwise fail
        // thousands of the random texts.
        ASSERT_EQ(FlatOutcome([&](const std::string& t) { return EvaluateFlat(Scope(), t); }, text),
                  FlatOutcome([&](const std::string& t) { return byqueues::EvaluateFlat(Scope(), t); }, text)) << "text: " << text;
    }
}

// ---- Checks and normalisation ---------------------------------------------------------------

TEST(CheckExpressionTextTest, RemovesBlanksFromLegalTexts) {
    // An empty pair is refused where it stands alone between blanks or the ends of the text. "a()"
    // is a longer word and passes, and so does "( )", which becomes "()" only once its blank is
    // removed.
    const std::vector<ValueRow> rows = {
        {"1 + 2", "1+2"},
        {"sin()", "sin()"},    // an empty pair inside a word is not caught here
        {"( )", "()"},         // the blank is removed only after the check
        {"a() ", "a()"},
        {" #%&()*+,-./09<>@AZ\\^_az|", "#%&()*+,-./09<>@AZ\\^_az|"},
    };
    for (const ValueRow& row : rows) {
        std::string text = row.expression;
        CheckExpressionText(text);
        EXPECT_EQ(text, row.expected) << row.expression;
    }
}

TEST(CheckExpressionTextTest, RejectsEmptyPairsAsWordsAndIllegalCharacters) {
    std::vector<FailureRow> rows = {
        {"()", msg::IllegalExpression, Illegal},
        {"1+ () +2", msg::IllegalExpression, Illegal},
        {"() \t", msg::IllegalExpression, Illegal},  // the pair is checked first
        {"1\n", msg::IllegalCharacters, Illegal},
        {"1\r", msg::IllegalCharacters, Illegal},
        {std::string("1") + '\0', msg::IllegalCharacters, Illegal},
        {"\x7f", msg::IllegalCharacters, Illegal},
        {"\x80", msg::IllegalCharacters, Illegal},
        {"变量", msg::IllegalCharacters, Illegal},
    };
    // The printable characters that no expression may hold, one row for each.
    for (char c : std::string("!\"$':;=?[]`{}~")) rows.push_back({std::string("1") + c, msg::IllegalCharacters, Illegal});
    for (const FailureRow& row : rows) {
        std::string text = row.expression;
        ExpectFailure([&] { CheckExpressionText(text); }, row.message, row.kind, row.expression);
        // The rows with blanks, such as "1+ () +2", would show a removal of blanks that began
        // before the checks were finished.
        EXPECT_EQ(text, row.expression) << "changed although rejected";
    }
}

TEST(PrepareExpressionTest, AddsTheLeadingZeroAndTheTerminator) {
    // The added 0 turns a leading sign into an ordinary operator with a left operand, and the
    // terminator gives the last operand an operator that ends it. With both, reading needs no
    // special case for the two ends of the text.
    const std::vector<ValueRow> rows = {
        {"-x", "0-x@"},
        {"+5", "0+5@"},
        {"2+3@", "2+3@"},  // no second terminator
        {" 1 + 2 ", "1+2@"},
        {"x", "x@"},
        {"--", "0--@"},
    };
    for (const ValueRow& row : rows) {
        std::string text = row.expression;
        PrepareExpression(text);
        EXPECT_EQ(text, row.expected) << row.expression;
    }
    // None of these has anything to evaluate, so they are rejected before a 0 or a terminator
    // could make them look complete.
    for (const std::string text : {"", "  ", "-", "+", "*", "@", " @ "}) {
        std::string prepared = text;
        ExpectFailure([&] { PrepareExpression(prepared); }, msg::IllegalExpression, Illegal, text);
    }
}


// ---- Operators used directly -----------------------------------------------------------------

TEST(ApplyOperatorTest, AnUnknownOperatorIsNamedInTheMessage) {
    ExpectFailure([] { ApplyOperator('=', 1, 2); }, FormatMessage(msg::UnknownOperator, "="), Parsing, "=");
    // The length is given because a plain literal would end at the zero byte and leave the message
    // without its character.
    ExpectFailure([] { ApplyOperator('\0', 1, 2); },
                  FormatMessage(msg::UnknownOperator, std::string_view("\0", 1)), Parsing, "code 0");
    EXPECT_EQ(ApplyOperator('@', 4, NoValue()), 4);
}

TEST(PowerTest, NaNRules) {
    // A NaN base passes through a non-zero exponent, but with exponent 0 it raises an error,
    // unlike the C library's pow, which gives 1 there. A NaN exponent raises one as well.
    const Extended nan = NoValue();
    ExpectFailure([&] { Power(2, nan); }, msg::InvalidOp, typeid(EInvalidOp), "NaN exponent");
    ExpectFailure([&] { Power(nan, 0); }, msg::InvalidOp, typeid(EInvalidOp), "NaN base, exponent 0");
    EXPECT_TRUE(IsNaN(Power(nan, 2)));
    EXPECT_TRUE(IsNaN(Power(nan, -2)));
    EXPECT_TRUE(IsNaN(Power(nan, 0.5)));
}

// The logarithmic path loses accuracy only where the power of two is far
// from 1; over the usual range it agrees with the C library's powl (whose
// texts these are) to the 15 digits that number text shows.
TEST(PowerTest, NonIntegralPowersAreAccurateTo15Digits) {
    // Fractions are written with _x, so they are rounded to the extended format in the same way
    // whatever the width of long double. The row giving 1E450 lies beyond the range of a double.
    const struct {
        Extended base, exponent;
        const char* text;
    } cases[] = {
        {2, 0.5, "1.4142135623731"},
        {10, 2.5, "316.227766016838"},
        {3, 1.0_x / 3, "1.44224957030741"},
        {1.0001_x, 12345.6_x, "3.43665383676899"},
        {7.25_x, -3.3_x, "0.00144838686714598"},
        {0.001_x, 0.7_x, "0.00794328234724282"},
        {1E300_x, 1.5_x, "1E450"},
        {123456789, -0.25_x, "0.00948683300208768"},
        {2, 1000.5_x, "1.51534200448232E301"},
        {25, 0.5_x, "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToText(Power(c.base, c.exponent)), c.text)
            << NumberToText(c.base) << "^" << NumberToText(c.exponent);
}

TEST(SignTest, SignOfEveryKindOfValue) {
    // Both zeros give 0. 1E-4940 is below the smallest normal extended value but still not zero,
    // so its sign is 1; a NaN has no sign to give and raises an error.
    EXPECT_EQ(Sign(-0.5_x), -1);
    EXPECT_EQ(Sign(0.0_x), 0);
    EXPECT_EQ(Sign(-0.0_x), 0);
    EXPECT_EQ(Sign(1E-4940_x), 1);
    EXPECT_EQ(Sign(PositiveInfinity), 1);
    ExpectFailure([] { Sign(NoValue()); }, msg::InvalidOp, typeid(EInvalidOp), "NaN");
}

}  // namespace
}  // namespace pelnix
