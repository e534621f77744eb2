// The character classes of the expression language spelt out as sets, the
// way the checks read: the reference for the engine's byte table and for the
// plain evaluation that the tests compare the engine with.
#pragma once

#include "CharClasses.h"
#include "StringCollection.h"

namespace pelnix::sets {

inline bool In(const TCharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

// The twelve operator characters, the terminator "@" among them.
inline const TCharSet& Operators() {
    static const TCharSet set = MakeCharSet(chars::OperatorMembers);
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
        ~(MakeCharSet(chars::LegalPunctuation) | MakeCharSet(chars::Digits) | MakeCharSet(chars::Letters));
    return set;
}

// Characters that make up numbers and names; "_" is not one of them.
inline const TCharSet& OperandChars() {
    static const TCharSet set = MakeCharSet(".") | MakeCharSet(chars::Digits) | MakeCharSet(chars::Letters);
    return set;
}

// Letters and "_": an operand holding one of these is a name, not a number.
inline const TCharSet& NameChars() {
    static const TCharSet set = MakeCharSet(chars::Letters) | MakeCharSet("_");
    return set;
}

// Name characters that cannot be the exponent letter of number text.
inline const TCharSet& NameCharsButE() {
    static const TCharSet set = NameChars() & ~MakeCharSet("Ee");
    return set;
}

}  // namespace pelnix::sets
