// Byte-string operations shared by the engine and the windows. Positions are
// 1-based and every operation follows the slice rule (see Slice in the .cpp).
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace pelnix {

using TCharSet = std::bitset<256>;

// A set holding every byte of chars.
TCharSet MakeCharSet(std::string_view chars);

class TStringCollection {
public:
    // Operations that look for something: the thing looked for first, then the text.
    std::string UpperText(std::string_view text) const;
    int Find(std::string_view sub, std::string_view text, int start, bool ignoreCase) const;
    int FindDelimited(std::string_view sub, std::string_view text, const TCharSet& delimiters,
                      int start) const;
    std::string TextAfter(std::string_view sub, std::string_view text, int start) const;
    std::string TextBefore(std::string_view sub, std::string_view text, int start) const;
    // The same texts as views into text, for callers that need no copy.
    std::string_view SliceAfter(std::string_view sub, std::string_view text, int start) const;
    std::string_view SliceBefore(std::string_view sub, std::string_view text, int start) const;
    bool EndsWith(std::string_view suffix, std::string_view text) const;
    bool ContainsWord(std::string_view sub, std::string_view text) const;
    bool ContainsAnyChar(const TCharSet& chars, std::string_view text) const;
    // Operations that measure or cut a text: the text first.
    int CountChars(std::string_view text, const TCharSet& chars) const;
    std::string RemoveChars(std::string_view text, const TCharSet& chars) const;
    std::string RemoveChar(std::string_view text, char ch) const;
    std::string LeftPart(std::string_view text, int count) const;
    std::string RightFrom(std::string_view text, int index) const;
};

extern const TStringCollection StringCollection;

// The longest prefix of a UTF-8 text that fits into maxWidth characters of the
// Chinese ANSI code page, where every non-ASCII character counts as two and no
// character is cut in half. Used for the 24-character name limits.
std::string CutToAnsiWidth(std::string_view text, int maxWidth);
// The same prefix as a view into text.
std::string_view AnsiWidthPrefix(std::string_view text, int maxWidth);
// The width of a UTF-8 text counted the same way.
int AnsiWidth(std::string_view text);

}  // namespace pelnix
