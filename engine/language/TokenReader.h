// The tokenizer of flat evaluation: the operands and operators of a prepared
// text, read pair by pair as the combining loop asks for them.
#pragma once

#include <cstddef>
#include <string_view>

#include "EngineObject.h"
#include "Extended.h"

namespace pelnix {

class TTokenReader {
public:
    // A checked text without blanks, read as its prepared form (see
    // PrepareExpression) without making it: as if it had a "0" in front
    // (leadingZero) and an "@" behind (terminated). The reader only looks at
    // the text; the text and the scope must outlive the reader.
    TTokenReader(const TScope& scope, std::string_view text, bool leadingZero, bool terminated)
        : scope_(scope), text_(text), leadingZero_(leadingZero), terminated_(terminated) {}

    // True once every pair has been taken.
    bool AtEnd() const { return next_ >= text_.size() + (terminated_ ? 1 : 0); }
    // The next operand value and the operator that ends it; past the end the
    // no-value NaN and the code 0. Raises for a fault in the text read, and
    // for an operand that the text ends inside (its "@" taken as an exponent sign).
    void Take(Extended& operand, char& op);
    // Reads every pair left, so that a fault further on is reported.
    void ReadToEnd();

private:
    bool IsSignAt(std::size_t i) const;
    // The character after position i, the "@" read behind the text included;
    // '\0' past the end.
    char After(std::size_t i) const;
    void TakeLeadingZero(Extended& operand, char& op);
    void TakeLast(Extended& operand, char& op, std::size_t operandStart);

    // A long text is read in stretches of this many pairs, with a look at
    // the cancel request between them.
    static constexpr unsigned PairsBetweenCancelChecks = 4096;

    const TScope& scope_;
    std::string_view text_;
    std::size_t next_ = 0;
    unsigned pairsUntilCancelCheck_ = PairsBetweenCancelChecks;
    bool leadingZero_ = false;  // still to be read
    bool terminated_ = false;
};

// The value of one complete operand text: number text, a variable name, or
// a negated variable name; a lone E or e is a name, longer texts of E/e are numbers.
// Names are looked up in the scope's variables, numbers read with its
// engine's separator.
Extended OperandValue(const TScope& scope, std::string_view operand);

}  // namespace pelnix
