// The character classes of the expression language. Expressions are ASCII
// only, so every class is a set of byte values.
#pragma once

#include "StringCollection.h"

namespace pelnix::chars {

inline constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr const char* Digits = "0123456789";

inline bool In(const TCharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

// The twelve operator characters, the terminator "@" among them.
inline const TCharSet& Operators() {
    static const TCharSet set = MakeCharSet("%&*+-/<>@\\^|");
    return set;
}

// No operator may be followed by one of these; a "-" there is a sign.
inline const TCharSet& OperatorsButMinus() {
    static const TCharSet set = Operators() & ~MakeCharSet("-");
    return set;
}

// Everything outside the characters an expression may hold: control codes,
// ! " $ ' : ; = ? [ ] ` { } ~, code 127 and every byte of 128 or more.
inline const TCharSet& Illegal() {
    static const TCharSet set =
        ~(MakeCharSet(" #%&()*+,-./<>@\\^_|") | MakeCharSet(Digits) | MakeCharSet(Letters));
    return set;
}

// Characters that make up numbers and names; "_" is not one of them.
inline const TCharSet& OperandChars() {
    static const TCharSet set = MakeCharSet(".") | MakeCharSet(Digits) | MakeCharSet(Letters);
    return set;
}

// Letters and "_": an operand holding one of these is a name, not a number.
inline const TCharSet& NameChars() {
    static const TCharSet set = MakeCharSet(Letters) | MakeCharSet("_");
    return set;
}

// Name characters that cannot be the exponent letter of number text.
inline const TCharSet& NameCharsButE() {
    static const TCharSet set = NameChars() & ~MakeCharSet("Ee");
    return set;
}

inline const TCharSet& Parentheses() {
    static const TCharSet set = MakeCharSet("()");
    return set;
}

}  // namespace pelnix::chars
