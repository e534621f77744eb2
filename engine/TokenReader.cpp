#include "TokenReader.h"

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

long double OperandValue(std::string_view operand) {
    bool hasName = false;
    bool hasNameButE = false;
    for (const char c : operand) {
        hasName = hasName || chars::IsNameChar(c);
        hasNameButE = hasNameButE || chars::IsNameCharButE(c);
    }
    const bool isName = hasNameButE || (operand.size() == 1 && hasName);
    if (!isName) return TextToNumber(operand);
    if (operand.front() == '-') return -VariableValue(operand.substr(1));
    return VariableValue(operand);
}

void TTokenReader::Take(long double& operand, char& op) {
    if (AtEnd()) {
        operand = NoValue();
        op = '\0';
        return;
    }
    constexpr std::size_t noOperand = std::string_view::npos;
    std::size_t operandStart = noOperand;
    for (std::size_t i = next_; i < text_.size(); ++i) {
        const char c = text_[i];
        // A "-" right after an operator is the sign of the operand that follows.
        const bool isSign = c == '-' && i > 0 && chars::IsOperator(text_[i - 1]);
        if (chars::IsOperandChar(c) || isSign) {
            if (operandStart == noOperand) operandStart = i;
            continue;
        }
        if (!chars::IsOperator(c)) continue;  // "#", "," and "_" are neutral
        if (i + 1 < text_.size() && chars::IsOperatorButMinus(text_[i + 1]))
            throw EUnexpectedExpression(msg::IllegalExpression);
        const std::string_view operandText =
            operandStart == noOperand ? std::string_view() : text_.substr(operandStart, i - operandStart);
        if (EndsInExponentLetter(operandText)) continue;  // c is the exponent's sign
        operand = OperandValue(operandText);
        op = c;
        next_ = i + 1;
        return;
    }
    // The exponent rule took the terminator: the text ends inside an operand.
    if (operandStart != noOperand) throw EUnexpectedExpression(msg::IllegalExpression);
    next_ = text_.size();
    operand = NoValue();
    op = '\0';
}

void TTokenReader::ReadToEnd() {
    long double operand;
    char op;
    while (!AtEnd()) Take(operand, op);
}

}  // namespace pelnix
