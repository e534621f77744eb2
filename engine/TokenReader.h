// The tokenizer of flat evaluation: the operands and operators of a prepared
// text, read pair by pair as the combining loop asks for them.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelnix {

class TTokenReader {
public:
    // A prepared text (see PrepareExpression): it ends with "@". The reader
    // only looks at it; the text must outlive the reader.
    explicit TTokenReader(std::string_view prepared) : text_(prepared) {}

    // True once every pair has been taken.
    bool AtEnd() const { return next_ >= text_.size(); }
    // The next operand value and the operator that ends it; past the end the
    // no-value NaN and the code 0. Raises for a fault in the text read, and
    // for an operand that the text ends inside (its "@" taken as an exponent sign).
    void Take(long double& operand, char& op);
    // Reads every pair left, so that a fault further on is reported.
    void ReadToEnd();

private:
    bool IsSignAt(std::size_t i) const;

    std::string_view text_;
    std::size_t next_ = 0;
};

// The value of one complete operand text: number text, a variable name, or
// a negated variable name; a lone E or e is a name, longer texts of E/e are numbers.
long double OperandValue(std::string_view operand);

}  // namespace pelnix
