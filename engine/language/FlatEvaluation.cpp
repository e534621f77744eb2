#include "FlatEvaluation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "BlankRuns.h"
#include "CharClasses.h"
#include "Errors.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "SmallText.h"
#include "Stacks.h"
#include "StringCollection.h"
#include "TokenReader.h"
#include "Transcendental.h"

namespace pelnix {

// ---- Checks and normalisation -------------------------------------------

namespace {

[[noreturn]] void RaiseIllegalCharacters() { throw EUnexpectedExpression(msg::IllegalCharacters); }

// The checks of CheckExpressionText, which change nothing.
void CheckExpressionChars(std::string_view text) {
    // Most texts hold no "()" at all, and only those that do need the word test.
    const bool mayHoldEmptyPair = text.find("()") != std::string_view::npos;
    if (mayHoldEmptyPair && StringCollection.ContainsWord("()", text))
        throw EUnexpectedExpression(msg::IllegalExpression);
    if (chars::AnyIs(chars::KindIllegal, text)) RaiseIllegalCharacters();
}

// A text with parentheses is no flat text: it gets no checks and no value.
// Without parentheses it holds no "()" either, and an illegal character is
// all that CheckExpressionText could find.
enum class TFlatObstacle { None, Parenthesis, IllegalCharacter };

struct TFlatScan {
    TFlatObstacle Obstacle = TFlatObstacle::None;
    bool HoldsBlanks = false;
};

TFlatScan ScanFlatText(std::string_view text) {
    // One look-up per byte; most bytes are of none of the three kinds.
    constexpr unsigned watched = chars::KindParenthesis | chars::KindIllegal | chars::KindBlank;
    TFlatScan scan;
    for (const char c : text) {
        const unsigned kinds = chars::KindsOf(c);
        if ((kinds & watched) == 0) continue;
        if (kinds & chars::KindParenthesis) return {TFlatObstacle::Parenthesis, false};
        if (kinds & chars::KindIllegal) scan.Obstacle = TFlatObstacle::IllegalCharacter;
        if (kinds & chars::KindBlank) scan.HoldsBlanks = true;
    }
    return scan;
}

// What a checked text without blanks still needs to become a prepared text.
struct TPreparation {
    bool LeadingZero = false;  // a leading sign becomes a subtraction from (or addition to) zero
    bool Terminator = false;   // "@" appended
};

TPreparation PreparationOf(std::string_view text) {
    if (text.empty()) throw EUnexpectedExpression(msg::IllegalExpression);
    if (text.size() == 1 && chars::IsOperator(text[0])) throw EUnexpectedExpression(msg::IllegalExpression);
    return {text.front() == '-' || text.front() == '+', text.back() != '@'};
}

}  // namespace

void CheckExpressionText(std::string& text) {
    CheckExpressionChars(text);
    // In place: a text without blanks is left as it is.
    std::erase(text, ' ');
}

void PrepareExpression(std::string& text) {
    CheckExpressionText(text);
    const TPreparation preparation = PreparationOf(text);
    if (!preparation.LeadingZero && !preparation.Terminator) return;
    // Built at its final size: appending to a long text would double its capacity.
    std::string prepared;
    prepared.reserve(text.size() + 2);
    if (preparation.LeadingZero) prepared += '0';
    prepared += text;
    if (preparation.Terminator) prepared += '@';
    text.swap(prepared);
}

namespace {

// A flat text as the token reader takes it: without blanks, with what
// PrepareExpression would add in front and behind told apart, so that the
// text itself is read where it lies. Only a text with blanks is copied (a
// short one without heap memory).
class TBlankFreeText {
public:
    // For a text that passed the checks of CheckExpressionText.
    TBlankFreeText(std::string_view text, bool holdsBlanks);
    std::string_view View() const { return view_; }
    TPreparation Preparation() const { return preparation_; }

private:
    TSmallText<256> copy_;
    std::string_view view_;
    TPreparation preparation_;
};

TBlankFreeText::TBlankFreeText(std::string_view text, bool holdsBlanks) : view_(text) {
    if (holdsBlanks) {
        copy_.Reserve(text.size());
        ForEachRunBetweenBlanks(text, [&](std::string_view run) { copy_.Append(run); });
        view_ = copy_.View();
    }
    preparation_ = PreparationOf(view_);
}

// ---- Combining by priority -------------------------------------------------

// ApplyOperator as part of the text's evaluation. The whole text is read
// before anything is combined, so a fault in the text further on (an
// operand that cannot be read, two operators side by side) outranks a fault
// of this operator: when it fails, the rest is read first.
Extended ApplyInTextOrder(char op, Extended left, Extended right, TTokenReader& rest) {
    try {
        return ApplyOperator(op, left, right);
    } catch (...) {
        rest.ReadToEnd();
        throw;
    }
}

// Combines the pairs by priority: values and operators waiting for a
// stronger operator to their right are kept on the two stacks.
Extended Combine(TTokenReader& tokens) {
    TSpecialStack values;
    TStack operators;
    Extended left, right;
    char op, next;
    tokens.Take(left, op);
    bool takeNext = true;
    for (;;) {
        if (takeNext) tokens.Take(right, next);
        if (OperatorPriority(op) < OperatorPriority(next)) {
            values.Push(left);
            operators.Push(op);
            left = right;
            op = next;
            takeNext = true;
            continue;
        }
        left = ApplyInTextOrder(op, left, right, tokens);
        op = next;
        if (values.Count() == 0 && operators.Count() == 0 && tokens.AtEnd()) return left;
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

Extended EvaluateFlat(const TScope& scope, std::string_view text) {
    // A number alone, as most arguments are, is its own value.
    if (const std::optional<Extended> number = ReadPlainDigits(text)) return *number;
    const TFlatScan scan = ScanFlatText(text);
    switch (scan.Obstacle) {
        case TFlatObstacle::Parenthesis: return NoValue();
        case TFlatObstacle::IllegalCharacter: RaiseIllegalCharacters();
        case TFlatObstacle::None: break;
    }
    const TBlankFreeText blankFree(text, scan.HoldsBlanks);
    const TPreparation preparation = blankFree.Preparation();
    TTokenReader tokens(scope, blankFree.View(), preparation.LeadingZero, preparation.Terminator);
    return Combine(tokens);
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
void CheckDivisor(Extended divisor) {
    if (!(divisor < 0 || divisor > 0)) throw EArithmeticError(msg::DivisorIsZero);
}

// The two integer operands of "%" and "\": Left first, then Right, then the
// integer division-by-zero test on the truncated divisor.
struct TIntegerOperands {
    std::int64_t left;
    std::int64_t right;
};

TIntegerOperands IntegerDivisionOperands(Extended left, Extended right) {
    CheckDivisor(right);
    const std::int64_t a = IntegerPart(left);
    const std::int64_t b = IntegerPart(right);
    if (b == 0) RaiseDivByZero();
    return {a, b};
}

Extended IntegerQuotient(Extended left, Extended right) {
    const auto [a, b] = IntegerDivisionOperands(left, right);
    // The one quotient outside int64 is exact in extended.
    if (b == -1 && a == std::numeric_limits<std::int64_t>::min()) return -FromInt64(a);
    return FromInt64(a / b);
}

Extended IntegerRemainder(Extended left, Extended right) {
    const auto [a, b] = IntegerDivisionOperands(left, right);
    if (b == -1) return 0;  // a % -1 would trap for the smallest int64
    return FromInt64(a % b);
}

// The low 8 bits of the count: 0-63 shift, 64-127 clear everything,
// 128-255 shift by the count mod 32.
Extended Shift(Extended value, Extended count, bool toTheLeft) {
    const auto bits = static_cast<std::uint64_t>(IntegerPart(value));
    const auto c = static_cast<unsigned>(static_cast<std::uint64_t>(IntegerPart(count)) & 0xFFu);
    if (c >= 64 && c < 128) return 0;
    const unsigned places = c < 64 ? c : c % 32;
    const std::uint64_t shifted = toTheLeft ? bits << places : bits >> places;
    return FromInt64(static_cast<std::int64_t>(shifted));
}

Extended Checked(Extended result, Extended left, Extended right) {
    return CheckedResult(result, IsNaN(left) || IsNaN(right));
}

}  // namespace

Extended ApplyOperator(char op, Extended left, Extended right) {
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
        case '&': return FromInt64(IntegerPart(left) & IntegerPart(right));
        case '|': return FromInt64(IntegerPart(left) | IntegerPart(right));
        case '<': return Shift(left, right, true);
        case '>': return Shift(left, right, false);
        case '@': return left;
        default: throw EParsingError(FormatMessage(msg::UnknownOperator, std::string_view(&op, 1)));
    }
}

// ---- Power and sign -------------------------------------------------------------

namespace {

const Extended MaxIntegralExponent = 2147483647.0;

// Base to the integral exponent by repeated squaring. The positive power is
// checked for overflow before its reciprocal is taken, so a huge power fails
// even where the reciprocal would be tiny.
Extended IntegralPower(Extended base, Extended exponent) {
    auto bits = static_cast<std::uint32_t>(TruncToInt64(Fabs(exponent)));
    Extended result = 1;
    Extended x = base;
    for (;;) {
        if (bits & 1u) result *= x;
        bits >>= 1;
        if (bits == 0) break;
        x *= x;
    }
    const bool baseIsNaN = IsNaN(base);
    result = CheckedResult(result, baseIsNaN);
    if (exponent > 0) return result;
    if (result == 0) RaiseZeroDivide();
    return CheckedResult(1 / result, baseIsNaN);
}

// Base to any other exponent: e^(Exponent * ln Base), computed as the
// processor does it, through log2 and a power of two split into its integer
// and fractional parts.
Extended LogarithmicPower(Extended base, Extended exponent) {
    if (IsNaN(base)) return base;
    if (base < 0) RaiseInvalidOp();
    if (base == 0) RaiseZeroDivide();
    // The nearest extended values of ln 2 and log2 e, as bit patterns.
    constexpr Extended ln2 = ExtendedFromBits(0x3FFE, 0xB17217F7D1CF79AC);
    constexpr Extended log2e = ExtendedFromBits(0x3FFF, 0xB8AA3B295C17F0BC);
    // Beyond 2^20000 either way the result is an overflow or zero anyway;
    // the bound keeps the integer part representable.
    const Extended scaleLimit = 20000.0;
    const Extended t = exponent * (ln2 * BinaryLog(base)) * log2e;
    const Extended n = std::clamp(RoundToIntegral(t), -scaleLimit, scaleLimit);
    const Extended result = ScaleB(BinaryExp(t - n), static_cast<int>(TruncToInt64(n)));
    return CheckedResult(result, false);
}

}  // namespace

Extended Power(Extended base, Extended exponent) {
    if (IsNaN(exponent)) RaiseInvalidOp();
    if (exponent == 0) {
        if (IsNaN(base)) RaiseInvalidOp();
        return base != 0 ? 1 : 0;
    }
    if (Trunc(exponent) == exponent && Fabs(exponent) <= MaxIntegralExponent)
        return IntegralPower(base, exponent);
    return LogarithmicPower(base, exponent);
}

int Sign(Extended x) {
    if (IsNaN(x)) RaiseInvalidOp();
    if (x < 0) return -1;
    if (x == 0) return 0;
    return 1;
}

}  // namespace pelnix
