#include "TokenReader.h"

#include "Cancellation.h"
#include "CharClasses.h"
#include "Errors.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "Registries.h"

namespace pelnix {

namespace {

// An "E" or "e" after something that is not a name character ends the text
// of a number whose exponent sign comes next (1.5E-3).
bool EndsInExponentLetter(std::string_view operand) {
    if (operand.size() < 2) return false;
    const char last = operand.back();
    return (last == 'E' || last == 'e') && !chars::IsNameChar(operand[operand.size() - 2]);
}

}  // namespace

Extended OperandValue(const TScope& scope, std::string_view operand) {
    const bool isName = chars::AnyIs(chars::KindNameButE, operand) ||
                        (operand.size() == 1 && chars::IsNameChar(operand[0]));
    if (!isName) return TextToNumber(operand, scope.Engine.DecimalSeparator);
    if (operand.front() == '-') return -VariableValue(scope.Context, operand.substr(1));
    return VariableValue(scope.Context, operand);
}

// A "-" right after an operator is the sign of the operand that follows.
bool TTokenReader::IsSignAt(std::size_t i) const {
    return text_[i] == '-' && i > 0 && chars::IsOperator(text_[i - 1]);
}

char TTokenReader::After(std::size_t i) const {
    if (i + 1 < text_.size()) return text_[i + 1];
    return i + 1 == text_.size() && terminated_ ? '@' : '\0';
}

// The "0" in front is an operand of its own, and the sign after it its operator.
void TTokenReader::TakeLeadingZero(Extended& operand, char& op) {
    leadingZero_ = false;
    if (chars::IsOperatorButMinus(After(0))) throw EUnexpectedExpression(msg::IllegalExpression);
    operand = OperandValue(scope_, "0");
    op = text_[0];
    next_ = 1;
}

void TTokenReader::Take(Extended& operand, char& op) {
    if (AtEnd()) {
        operand = NoValue();
        op = '\0';
        return;
    }
    if (--pairsUntilCancelCheck_ == 0) {
        pairsUntilCancelCheck_ = PairsBetweenCancelChecks;
        scope_.Engine.Stops.ThrowIfCancelled();
    }
    if (leadingZero_) return TakeLeadingZero(operand, op);
    constexpr std::size_t noOperand = std::string_view::npos;
    std::size_t operandStart = noOperand;
    for (std::size_t i = next_; i < text_.size(); ++i) {
        const char c = text_[i];
        if (chars::IsOperandChar(c) || IsSignAt(i)) {
            if (operandStart == noOperand) operandStart = i;
            continue;
        }
        if (!chars::IsOperator(c)) continue;  // "#", "," and "_" are neutral
        if (chars::IsOperatorButMinus(After(i))) throw EUnexpectedExpression(msg::IllegalExpression);
        const std::string_view operandText =
            operandStart == noOperand ? std::string_view() : text_.substr(operandStart, i - operandStart);
        if (EndsInExponentLetter(operandText)) continue;  // c is the exponent's sign
        operand = OperandValue(scope_, operandText);
        op = c;
        next_ = i + 1;
        return;
    }
    TakeLast(operand, op, operandStart);
}

// At the end of the text: the "@" read behind it ends the last operand, unless
// that operand ends in an exponent letter, which would take the "@" as its sign.
void TTokenReader::TakeLast(Extended& operand, char& op, std::size_t operandStart) {
    constexpr std::size_t noOperand = std::string_view::npos;
    if (terminated_ && next_ <= text_.size()) {
        const std::string_view operandText =
            operandStart == noOperand ? std::string_view() : text_.substr(operandStart);
        if (!EndsInExponentLetter(operandText)) {
            operand = OperandValue(scope_, operandText);
            op = '@';
            next_ = text_.size() + 1;
            return;
        }
    }
    // The exponent rule took the terminator: the text ends inside an operand.
    if (operandStart != noOperand) throw EUnexpectedExpression(msg::IllegalExpression);
    next_ = text_.size() + (terminated_ ? 1 : 0);
    operand = NoValue();
    op = '\0';
}

void TTokenReader::ReadToEnd() {
    Extended operand;
    char op;
    while (!AtEnd()) Take(operand, op);
}

}  // namespace pelnix
