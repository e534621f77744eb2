/*
 * Computes an expression by recursive descent, in long double, while reading it and without
 * building a tree. Sum, Product, PowerChain and Operand each handle one priority and call the next
 * tighter one; Operand goes back to Sum for parentheses, as NameOrCall does for arguments. They
 * all move the shared position pos_ forward, and errors leave as exceptions from where they are
 * found. ReferenceCalculate adds the writing of the value.
 */
#include "ReferenceEvaluator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace pelnix::bench {

namespace {

// Priorities as in the calculator: sums, then products, then "^" (grouping to
// the left); a "-" after an operator is the sign of the operand behind it.
class TReferenceParser {
public:
    // Keeps a view, not a copy, so the text must outlive the parser.
    explicit TReferenceParser(std::string_view text) : text_(text) {}

    // Good for one call per parser, since pos_ is not reset. Whatever remains after a complete
    // sum, such as the ")" in "1)", is an error.
    long double Parse() {
        const long double value = Sum();
        SkipBlanks();
        if (pos_ != text_.size()) Fail("unexpected character");
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;

    [[noreturn]] void Fail(const char* what) const {
        // Positions are reported from 1: "2+" ends where an operand is due and fails at 3.
        throw std::runtime_error(std::string(what) + " at " + std::to_string(pos_ + 1));
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    // Consumes c only if it comes next after blanks; otherwise just the blanks are gone, so
    // callers can try one character after another.
    bool Accept(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    long double Sum() {
        // A leading minus negates the whole first product, so "-2^2" is -(2^2) = -4. A leading
        // plus is accepted and has no effect.
        long double value = Accept('-') ? -Product() : (Accept('+'), Product());
        for (;;) {
            // Each term is applied as soon as it is read, which groups to the left: "2-3-4" is
            // (2-3)-4 = -5.
            if (Accept('+')) value += Product();
            else if (Accept('-')) value -= Product();
            else return value;
        }
    }

    long double Product() {
        long double value = PowerChain();
        for (;;) {
            if (Accept('*')) value *= PowerChain();
            else if (Accept('/')) value /= PowerChain();
            else return value;
        }
    }

    long double PowerChain() {
        // Also groups to the left: "2^3^2" is 8^2 = 64, not 2^9.
        long double value = Operand();
        while (Accept('^')) value = std::pow(value, Operand());
        return value;
    }

    long double Operand() {
        // Here the sign binds tighter than "^": in "2*-2^2" the operand is -2, its square 4 and
        // the result 8. The recursion allows repeated signs.
        if (Accept('-')) return -Operand();
        if (Accept('(')) {
            const long double value = Sum();
            if (!Accept(')')) Fail("missing )");
            return value;
        }
        SkipBlanks();
        if (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            return NameOrCall();
        return Number();
    }

    long double Number() {
        // The text is not NUL-terminated at pos_, so copy the number's span.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
        // An exponent counts only directly after the digits, with an optional sign, as in "2E-3".
        if (pos_ < text_.size() && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        }
        // Nothing was consumed, so the text has ended or the character cannot begin a number.
        if (pos_ == start) Fail("number expected");
        char buffer[64];
        const std::size_t length = std::min(pos_ - start, sizeof buffer - 1);
        text_.copy(buffer, length, start);
        buffer[length] = '\0';
        return std::strtold(buffer, nullptr);
    }

    long double NameOrCall() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        const std::string_view name = text_.substr(start, pos_ - start);
        // The parenthesis alone tells a call from a variable, and blanks may stand before it.
        if (!Accept('(')) return Variable(name);
        // The first argument is required: "pyth()" fails inside Sum. A third one leaves a comma
        // where ")" is expected and fails below.
        long double args[2] = {Sum(), 0};
        int count = 1;
        while (count < 2 && Accept(',')) args[count++] = Sum();
        if (!Accept(')')) Fail("missing )");
        return Call(name, args, count);
    }

    long double Variable(std::string_view name) const {
        // The same 15-digit value that the muparser side defines, not pi to full precision.
        if (name == "pi") return 3.14159265358979L;
        if (name == "g") return 9.8L;
        Fail("unknown variable");
    }

    long double Call(std::string_view name, const long double* args, int count) const {
        const long double x = args[0];
        // The argument count selects the set of names, so "pyth(3)" and "sin(1,2)" both end as
        // unknown functions.
        if (count == 2) {
            if (name == "pyth") return std::pow(x * x + args[1] * args[1], 0.5L);
            if (name == "child_count") return x * args[1];
        } else {
            if (name == "sin") return std::sin(x);
            if (name == "cos") return std::cos(x);
            if (name == "tg") return std::tan(x);
            if (name == "ln") return std::log(x);
            if (name == "exp") return std::exp(x);
            if (name == "abs") return std::fabs(x);
            if (name == "sgn") return x < 0 ? -1 : x > 0 ? 1 : 0;
            if (name == "reci") return 1 / x;
        }
        Fail("unknown function");
    }
};

}  // namespace

long double ReferenceEvaluate(std::string_view text) {
    return TReferenceParser(text).Parse();
}

std::string ReferenceCalculate(std::string_view text) {
    char buffer[48];
    // Rounds to 15 significant digits, so 2/3 becomes "0.666666666666667". Even with a sign and a
    // four-digit exponent the text takes about 23 characters, so it fits the buffer and length is
    // its true size.
    const int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", ReferenceEvaluate(text));
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace pelnix::bench
