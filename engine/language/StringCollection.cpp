#include "StringCollection.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelnix {

namespace {

using Position = std::int64_t;

// Upper-case form of every byte: a-z become A-Z, the rest stay as they are.
// Every caller searches case-sensitively, so bytes of the Chinese code page
// need no mapping of their own.
constexpr std::array<unsigned char, 256> ComputeUpperCaseTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    }
    return table;
}

constexpr std::array<unsigned char, 256> UpperCaseTable = ComputeUpperCaseTable();

bool Holds(const TCharSet& chars, char ch) {
    return chars[static_cast<unsigned char>(ch)];
}

// The slice of text from 1-based position p of length n: a p below 1 counts
// as 1; an n of 0 or less, an empty text or a p beyond the end gives "".
std::string_view Slice(std::string_view text, Position p, Position n) {
    p = std::max<Position>(p, 1);
    const auto length = static_cast<Position>(text.size());
    if (n <= 0 || p > length) return {};
    n = std::min(n, length - p + 1);
    return text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

std::string_view SliceToEnd(std::string_view text, Position p) {
    return Slice(text, p, static_cast<Position>(text.size()));
}

// Find on 64-bit positions. A start below 1 searches the whole text, as start
// 0 does, so that no position before the text can come out.
Position FindFrom(std::string_view sub, std::string_view text, Position start) {
    const Position first = std::max<Position>(start, 1);
    const std::string_view searched = SliceToEnd(text, first);
    if (sub.empty() || searched.empty()) return 0;
    // One character is looked for directly (memchr), the commonest case.
    const std::size_t found = sub.size() == 1 ? searched.find(sub[0]) : searched.find(sub);
    if (found == std::string_view::npos) return 0;
    return static_cast<Position>(found) + first;
}

int ToInt(Position p) { return static_cast<int>(p); }

// Length in bytes of the well-formed UTF-8 character at the start of text, or
// 0 when the bytes there are no such character.
std::size_t Utf8CharLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Walks text character by character with the width each has in the Chinese
// ANSI code page: ASCII one, any other character two. A byte that begins no
// well-formed character counts as one character of width one.
template <typename Visit>
void ForEachAnsiChar(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Utf8CharLength(text.substr(at));
        const std::size_t bytes = length == 0 ? 1 : length;
        const int width = length > 1 ? 2 : 1;
        if (!visit(bytes, width)) return;
        at += bytes;
    }
}

}  // namespace

TCharSet MakeCharSet(std::string_view chars) {
    TCharSet set;
    for (char ch : chars) set.set(static_cast<unsigned char>(ch));
    return set;
}

const TStringCollection StringCollection{};

std::string TStringCollection::UpperText(std::string_view text) const {
    std::string result(text);
    for (char& ch : result) ch = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(ch)]);
    return result;
}

int TStringCollection::Find(std::string_view sub, std::string_view text, int start,
                            bool ignoreCase) const {
    if (!ignoreCase) return ToInt(FindFrom(sub, text, start));
    // The mapping is byte for byte, so positions in the copies are positions in text.
    return ToInt(FindFrom(UpperText(sub), UpperText(text), start));
}

int TStringCollection::FindDelimited(std::string_view sub, std::string_view text,
                                     const TCharSet& delimiters, int start) const {
    const auto subLength = static_cast<Position>(sub.size());
    const auto textLength = static_cast<Position>(text.size());
    Position from = start;
    for (;;) {
        const Position p = FindFrom(sub, text, from);
        if (p == 0) return 0;
        const bool openBefore = p == 1 || Holds(delimiters, text[p - 2]);
        const Position after = p + subLength;  // position just behind the occurrence
        const bool openAfter = after > textLength || Holds(delimiters, text[after - 1]);
        if (openBefore && openAfter) return ToInt(p);
        // The start advances by the length of sub from its own previous value,
        // so a rejected occurrence is found again until start has passed it.
        // Those repeated passes change nothing; skip straight past p.
        from += subLength;
        if (from <= p) from += (p - from) / subLength * subLength + subLength;
    }
}

std::string TStringCollection::TextAfter(std::string_view sub, std::string_view text,
                                         int start) const {
    return std::string(SliceAfter(sub, text, start));
}

std::string TStringCollection::TextBefore(std::string_view sub, std::string_view text,
                                          int start) const {
    return std::string(SliceBefore(sub, text, start));
}

std::string_view TStringCollection::SliceAfter(std::string_view sub, std::string_view text,
                                               int start) const {
    // From the start, as nearly every caller searches, it is a plain find.
    if (start <= 1) {
        const std::size_t found = sub.empty() ? std::string_view::npos : text.find(sub);
        return found == std::string_view::npos ? std::string_view() : text.substr(found + sub.size());
    }
    const Position p = FindFrom(sub, text, start);
    if (p == 0) return {};
    return SliceToEnd(text, p + static_cast<Position>(sub.size()));
}

std::string_view TStringCollection::SliceBefore(std::string_view sub, std::string_view text,
                                                int start) const {
    if (start <= 1) return sub.empty() ? text : text.substr(0, text.find(sub));
    const Position p = FindFrom(sub, text, start);
    if (p == 0) return text;
    return Slice(text, 1, p - 1);
}

bool TStringCollection::EndsWith(std::string_view suffix, std::string_view text) const {
    return text.ends_with(suffix);
}

bool TStringCollection::ContainsWord(std::string_view sub, std::string_view text) const {
    constexpr TCharSet blank{1ULL << ' '};
    return FindDelimited(sub, text, blank, 0) > 0;
}

bool TStringCollection::ContainsAnyChar(const TCharSet& chars, std::string_view text) const {
    return std::any_of(text.begin(), text.end(), [&](char ch) { return Holds(chars, ch); });
}

int TStringCollection::CountChars(std::string_view text, const TCharSet& chars) const {
    return ToInt(std::count_if(text.begin(), text.end(), [&](char ch) { return Holds(chars, ch); }));
}

std::string TStringCollection::RemoveChars(std::string_view text, const TCharSet& chars) const {
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        if (!Holds(chars, ch)) result.push_back(ch);
    }
    return result;
}

std::string TStringCollection::RemoveChar(std::string_view text, char ch) const {
    std::string result(text);
    std::erase(result, ch);
    return result;
}

std::string TStringCollection::LeftPart(std::string_view text, int count) const {
    return std::string(Slice(text, 1, count));
}

std::string TStringCollection::RightFrom(std::string_view text, int index) const {
    return std::string(SliceToEnd(text, index));
}

std::string CutToAnsiWidth(std::string_view text, int maxWidth) {
    return std::string(AnsiWidthPrefix(text, maxWidth));
}

std::string_view AnsiWidthPrefix(std::string_view text, int maxWidth) {
    // No character is wider than its bytes are many: a text of at most
    // maxWidth bytes fits as it is.
    if (text.size() <= static_cast<std::size_t>(std::max(maxWidth, 0))) return text;
    std::size_t kept = 0;
    int width = 0;
    ForEachAnsiChar(text, [&](std::size_t bytes, int charWidth) {
        if (width + charWidth > maxWidth) return false;
        width += charWidth;
        kept += bytes;
        return true;
    });
    return text.substr(0, kept);
}

int AnsiWidth(std::string_view text) {
    int width = 0;
    ForEachAnsiChar(text, [&](std::size_t, int charWidth) {
        width += charWidth;
        return true;
    });
    return width;
}

}  // namespace pelnix
