#include "FlatEvaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "CharClasses.h"
#include "Errors.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Registries.h"
#include "Stacks.h"
#include "StringCollection.h"

namespace pelnix {

// ---- Checks and normalisation -------------------------------------------

void CheckExpressionText(std::string& text) {
    if (StringCollection.ContainsWord("()", text)) throw EUnexpectedExpression(msg::IllegalExpression);
    if (StringCollection.ContainsAnyChar(chars::Illegal(), text))
        throw EUnexpectedExpression(msg::IllegalCharacters);
    text = StringCollection.RemoveChar(text, ' ');
}

void PrepareExpression(std::string& text) {
    CheckExpressionText(text);
    if (text.empty()) throw EUnexpectedExpression(msg::IllegalExpression);
    if (text.size() == 1 && chars::In(chars::Operators(), text[0]))
        throw EUnexpectedExpression(msg::IllegalExpression);
    // A leading sign becomes a subtraction from (or addition to) zero.
    if (text[0] == '-' || text[0] == '+') text.insert(0, 1, '0');
    if (!StringCollection.EndsWith("@", text)) text += '@';
}

// ---- Tokenizer ------------------------------------------------------------

namespace {

// The operands and operators of a prepared text in text order. Taking reads
// forward, so the whole evaluation stays linear in the text.
class TTokenQueues {
public:
    void Reserve(std::size_t pairs) {
        operands_.reserve(pairs);
        operators_.reserve(pairs);
    }
    void Append(long double operand, char op) {
        operands_.push_back(operand);
        operators_.push_back(op);
    }
    bool Empty() const { return next_ == operators_.size(); }
    // Removes the front pair; once the queues are used up the operand is the
    // no-value NaN and the operator the code 0.
    void Take(long double& operand, char& op) {
        if (Empty()) {
            operand = NoValue();
            op = '\0';
            return;
        }
        operand = operands_[next_];
        op = operators_[next_];
        ++next_;
    }

private:
    std::vector<long double> operands_;
    std::vector<char> operators_;
    std::size_t next_ = 0;
};

// An "E" or "e" after something that is not a name character ends the text
// of a number whose exponent sign comes next (1.5E-3).
bool EndsInExponentLetter(std::string_view operand) {
    if (operand.size() < 2) return false;
    const char last = operand.back();
    return (last == 'E' || last == 'e') && !chars::In(chars::NameChars(), operand[operand.size() - 2]);
}

bool HoldsAnyOf(const TCharSet& set, std::string_view text) {
    for (char c : text)
        if (chars::In(set, c)) return true;
    return false;
}

// A complete operand text is number text, a variable name, or a negated
// variable name; a lone E or e is a name, longer texts of E/e are numbers.
long double OperandValue(std::string_view operand) {
    const bool isName = HoldsAnyOf(chars::NameCharsButE(), operand) ||
                        (operand.size() == 1 && HoldsAnyOf(chars::NameChars(), operand));
    if (!isName) return TextToNumber(operand);
    if (operand.front() == '-') return -VariableValue(operand.substr(1));
    return VariableValue(operand);
}

TTokenQueues Tokenize(std::string_view text) {
    TTokenQueues queues;
    // Two operators never stand side by side (a "-" after an operator is a
    // sign), so a text holds at most one pair per two characters.
    queues.Reserve(text.size() / 2 + 1);
    constexpr std::size_t noOperand = std::string_view::npos;
    std::size_t operandStart = noOperand;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool isOperator = chars::In(chars::Operators(), c);
        const bool isSign = c == '-' && i > 0 && chars::In(chars::Operators(), text[i - 1]);
        if (chars::In(chars::OperandChars(), c) || isSign) {
            if (operandStart == noOperand) operandStart = i;
            continue;
        }
        if (!isOperator) continue;  // "#", "," and "_" are neutral
        if (i + 1 < text.size() && chars::In(chars::OperatorsButMinus(), text[i + 1]))
            throw EUnexpectedExpression(msg::IllegalExpression);
        const std::string_view operand =
            operandStart == noOperand ? std::string_view() : text.substr(operandStart, i - operandStart);
        if (EndsInExponentLetter(operand)) continue;  // c is the exponent's sign
        queues.Append(OperandValue(operand), c);
        operandStart = noOperand;
    }
    // The exponent rule took the terminator: the text ends inside an operand.
    if (operandStart != noOperand) throw EUnexpectedExpression(msg::IllegalExpression);
    return queues;
}

// Combines the queues by priority: values and operators waiting for a
// stronger operator to their right are kept on the two stacks.
long double Combine(TTokenQueues& queues) {
    TSpecialStack values;
    TStack operators;
    long double left, right;
    char op, next;
    queues.Take(left, op);
    bool takeNext = true;
    for (;;) {
        if (takeNext) queues.Take(right, next);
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
        if (values.Count() == 0) {
            takeNext = true;
            continue;
        }
        right = left;
        next = op;
        left = values.Top();
        values.Pop();
        op = static_cast<char>(operators.Top());
        operators.Pop();
        takeNext = false;
    }
}

}  // namespace

long double EvaluateFlat(std::string text) {
    if (StringCollection.CountChars(text, chars::Parentheses()) > 0) return NoValue();
    PrepareExpression(text);
    TTokenQueues queues = Tokenize(text);
    return Combine(queues);
}

// ---- Operators --------------------------------------------------------------

unsigned OperatorPriority(char op) {
    switch (op) {
        case '+': case '-': return 1;
        case '*': case '/': case '\\': case '%': return 2;
        case '^': return 3;
        case '&': case '|': return 4;
        case '<': case '>': return 5;
        default: return 0;
    }
}

namespace {

// Zero of either sign, and a NaN (the comparison is unordered), fail.
void CheckDivisor(long double divisor) {
    if (!(divisor < 0 || divisor > 0)) throw EArithmeticError(msg::DivisorIsZero);
}

// The two integer operands of "%" and "\": Left first, then Right, then the
// integer division-by-zero test on the truncated divisor.
struct TIntegerOperands {
    std::int64_t left;
    std::int64_t right;
};

TIntegerOperands IntegerDivisionOperands(long double left, long double right) {
    CheckDivisor(right);
    const std::int64_t a = TruncToInt64(left);
    const std::int64_t b = TruncToInt64(right);
    if (b == 0) RaiseDivByZero();
    return {a, b};
}

long double IntegerQuotient(long double left, long double right) {
    const auto [a, b] = IntegerDivisionOperands(left, right);
    // The one quotient outside int64 is exact in extended.
    if (b == -1 && a == std::numeric_limits<std::int64_t>::min()) return -static_cast<long double>(a);
    return static_cast<long double>(a / b);
}

long double IntegerRemainder(long double left, long double right) {
    const auto [a, b] = IntegerDivisionOperands(left, right);
    if (b == -1) return 0;  // a % -1 would trap for the smallest int64
    return static_cast<long double>(a % b);
}

// The low 8 bits of the count: 0-63 shift, 64-127 clear everything,
// 128-255 shift by the count mod 32.
long double Shift(long double value, long double count, bool toTheLeft) {
    const auto bits = static_cast<std::uint64_t>(TruncToInt64(value));
    const auto c = static_cast<unsigned>(static_cast<std::uint64_t>(TruncToInt64(count)) & 0xFFu);
    if (c >= 64 && c < 128) return 0;
    const unsigned places = c < 64 ? c : c % 32;
    const std::uint64_t shifted = toTheLeft ? bits << places : bits >> places;
    return static_cast<long double>(static_cast<std::int64_t>(shifted));
}

long double Checked(long double result, long double left, long double right) {
    return CheckedResult(result, std::isnan(left) || std::isnan(right));
}

}  // namespace

long double ApplyOperator(char op, long double left, long double right) {
    switch (op) {
        case '+': return Checked(left + right, left, right);
        case '-': return Checked(left - right, left, right);
        case '*': return Checked(left * right, left, right);
        case '/':
            CheckDivisor(right);
            return Checked(left / right, left, right);
        case '%': return IntegerRemainder(left, right);
        case '\\': return IntegerQuotient(left, right);
        case '^': return Power(left, right);
        case '&': return static_cast<long double>(TruncToInt64(left) & TruncToInt64(right));
        case '|': return static_cast<long double>(TruncToInt64(left) | TruncToInt64(right));
        case '<': return Shift(left, right, true);
        case '>': return Shift(left, right, false);
        case '@': return left;
        default: throw EParsingError(FormatMessage(msg::UnknownOperator, std::string_view(&op, 1)));
    }
}

// ---- Power and sign -------------------------------------------------------------

namespace {

constexpr long double MaxIntegralExponent = 2147483647.0L;

// Base to the integral exponent by repeated squaring. The positive power is
// checked for overflow before its reciprocal is taken, so a huge power fails
// even where the reciprocal would be tiny.
long double IntegralPower(long double base, long double exponent) {
    auto bits = static_cast<std::uint32_t>(std::fabs(exponent));
    long double result = 1;
    long double x = base;
    for (;;) {
        if (bits & 1u) result *= x;
        bits >>= 1;
        if (bits == 0) break;
        x *= x;
    }
    const bool baseIsNaN = std::isnan(base);
    result = CheckedResult(result, baseIsNaN);
    if (exponent > 0) return result;
    if (result == 0) RaiseZeroDivide();
    return CheckedResult(1 / result, baseIsNaN);
}

// Base to any other exponent: e^(Exponent * ln Base), computed as the
// processor does it, through log2 and a power of two split into its integer
// and fractional parts.
long double LogarithmicPower(long double base, long double exponent) {
    if (std::isnan(base)) return base;
    if (base < 0) RaiseInvalidOp();
    if (base == 0) RaiseZeroDivide();
    constexpr long double ln2 = 0.693147180559945309417232121458176568L;
    constexpr long double log2e = 1.442695040888963407359924681001892137L;
    // Beyond 2^20000 either way the result is an overflow or zero anyway;
    // the bound keeps the integer part representable.
    constexpr long double scaleLimit = 20000;
    const long double t = exponent * (ln2 * std::log2(base)) * log2e;
    const long double n = std::clamp(std::nearbyint(t), -scaleLimit, scaleLimit);
    const long double result = std::ldexp(std::exp2(t - n), static_cast<int>(n));
    return CheckedResult(result, false);
}

}  // namespace

long double Power(long double base, long double exponent) {
    if (std::isnan(exponent)) RaiseInvalidOp();
    if (exponent == 0) {
        if (std::isnan(base)) RaiseInvalidOp();
        return base != 0 ? 1 : 0;
    }
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= MaxIntegralExponent)
        return IntegralPower(base, exponent);
    return LogarithmicPower(base, exponent);
}

int Sign(long double x) {
    if (std::isnan(x)) RaiseInvalidOp();
    if (x < 0) return -1;
    if (x == 0) return 0;
    return 1;
}

}  // namespace pelnix
