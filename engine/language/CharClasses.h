// The character classes of the expression language. Expressions are ASCII
// only, so every class is a set of byte values.
#pragma once

#include <array>
#include <string_view>

namespace pelnix::chars {

inline constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr const char* Digits = "0123456789";

// The members of the classes that are not plain letters and digits.
inline constexpr std::string_view OperatorMembers = "%&*+-/<>@\\^|";
inline constexpr std::string_view LegalPunctuation = " #%&()*+,-./<>@\\^_|";

// The classes as one constant table: no start-up and no guard on every
// look-up, and one look-up per byte for the scans that visit every byte.

enum TCharKind : unsigned char {
    KindOperator = 1,      // the twelve operator characters
    KindOperand = 2,       // ".", digits, letters
    KindName = 4,          // letters and "_"
    KindNameButE = 8,      // name characters other than E and e
    KindIllegal = 16,      // what an expression may not hold
    KindParenthesis = 32,  // "(" and ")"
    KindBlank = 64,        // the blank, code 32
};

namespace detail {

constexpr void Mark(std::array<unsigned char, 256>& table, std::string_view members, unsigned char kind) {
    for (const char c : members) table[static_cast<unsigned char>(c)] |= kind;
}

constexpr std::array<unsigned char, 256> BuildKindTable() {
    std::array<unsigned char, 256> table{};
    const std::string_view letters = Letters;
    const std::string_view digits = Digits;
    Mark(table, OperatorMembers, KindOperator);
    Mark(table, ".", KindOperand);
    Mark(table, digits, KindOperand);
    Mark(table, letters, KindOperand | KindName | KindNameButE);
    Mark(table, "_", KindName | KindNameButE);
    Mark(table, "()", KindParenthesis);
    Mark(table, " ", KindBlank);
    table['E'] &= static_cast<unsigned char>(~KindNameButE);
    table['e'] &= static_cast<unsigned char>(~KindNameButE);
    for (unsigned char& kinds : table) kinds |= KindIllegal;
    const auto legal = [&](std::string_view members) {
        for (const char c : members) table[static_cast<unsigned char>(c)] &= static_cast<unsigned char>(~KindIllegal);
    };
    legal(LegalPunctuation);
    legal(digits);
    legal(letters);
    return table;
}

inline constexpr std::array<unsigned char, 256> KindTable = BuildKindTable();

}  // namespace detail

constexpr unsigned KindsOf(char c) { return detail::KindTable[static_cast<unsigned char>(c)]; }
constexpr bool Is(TCharKind kind, char c) { return (detail::KindTable[static_cast<unsigned char>(c)] & kind) != 0; }

// Whether any byte of text is of that kind. It stops at the first one (the
// texts are short, and a loop over every byte would be made into vector code
// that costs more on a short text than it saves).
constexpr bool AnyIs(TCharKind kind, std::string_view text) {
    for (const char c : text)
        if (Is(kind, c)) return true;
    return false;
}

constexpr bool IsOperator(char c) { return Is(KindOperator, c); }
constexpr bool IsOperatorButMinus(char c) { return c != '-' && IsOperator(c); }
constexpr bool IsOperandChar(char c) { return Is(KindOperand, c); }
constexpr bool IsNameChar(char c) { return Is(KindName, c); }
constexpr bool IsNameCharButE(char c) { return Is(KindNameButE, c); }
constexpr bool IsIllegal(char c) { return Is(KindIllegal, c); }

}  // namespace pelnix::chars
