/*
 * Turns the bytes of a list file into the two lists and back. Reading cuts the bytes into lines,
 * checks each for UTF-8, passes over the skipped ones and sorts the rest by IsFunctionLine,
 * collecting faulty lines with their numbers. Writing puts each line through the same checks, so
 * what it lets into the text is what reading takes back under the same separator.
 */
#include "ListFileFormat.h"

#include <optional>

#include "Errors.h"
#include "NumberText.h"

namespace pelnix {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at the start of text, or 0 when it is not
// one: overlong forms, surrogates and values beyond U+10FFFF included.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are refused because they could only begin overlong forms, 80 to BF because they
    // only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 80 80 would already be U+110000.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so that no byte behind the end of text is read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool IsSkipped(std::string_view line) {
    // An empty line meets the first test, so front() is never called on it. A "#" behind a blank
    // does not make the line a skipped one.
    return line.find_first_not_of(" \t\r") == std::string_view::npos || line.front() == '#';
}

bool ValueReads(std::string_view line, char separator) {
    try {
        TextToNumber(AfterEquals(line), separator);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Why a line that is not skipped would not come back into a list.
std::optional<TLineFault> FaultOf(std::string_view line, char separator) {
    if (line.find_first_of("\r\n") != std::string_view::npos) return TLineFault::LineBreak;
    if (!HasEquals(line)) return TLineFault::NoEquals;
    // Only a variable line has its value read; what follows "=" in a function line is taken
    // unchecked.
    if (!IsFunctionLine(line) && !ValueReads(line, separator)) return TLineFault::UnreadableValue;
    return std::nullopt;
}

// A line such as f(x)=x held among the variables fails the last test, since reading would put it
// among the functions.
bool ReadsBackAs(std::string_view line, bool function, char separator) {
    return IsUtf8(line) && !IsSkipped(line) && !FaultOf(line, separator) && IsFunctionLine(line) == function;
}

void AppendLines(const std::vector<std::string>& lines, bool function, char separator, std::string& text,
                 std::vector<std::string>& leftOut) {
    for (const std::string& line : lines) {
        if (!ReadsBackAs(line, function, separator)) {
            leftOut.push_back(line);
            continue;
        }
        text += line;
        text += '\n';
    }
}

}  // namespace

TListFileContent ReadListFileText(std::string_view bytes, char decimalSeparator) {
    if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
    TListFileContent content;
    std::size_t number = 0;
    while (!bytes.empty()) {
        // Skipped lines count too, so the number is the line's place in the file.
        ++number;
        const std::size_t feed = bytes.find('\n');
        std::string_view line = bytes.substr(0, feed);
        bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
        // One carriage return right before the line feed belongs to the line end.
        if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        // The lines gathered so far are dropped. This comes before the skip test, so bad bytes in
        // a "#" line also refuse the file.
        if (!IsUtf8(line)) return TListFileContent{{}, {}, number};
        if (IsSkipped(line)) continue;
        if (const std::optional<TLineFault> fault = FaultOf(line, decimalSeparator)) {
            content.LeftOut.push_back({number, std::string(line), *fault});
            continue;
        }
        (IsFunctionLine(line) ? content.Lists.Functions : content.Lists.Variables).emplace_back(line);
    }
    return content;
}

std::string ListFileText(const TLists& lists, std::vector<std::string>& leftOut, char decimalSeparator) {
    // Both headings are skipped by the reader, which tells the lists apart by each line alone.
    std::string text = "# Variables\n";
    AppendLines(lists.Variables, false, decimalSeparator, text, leftOut);
    text += "# Functions\n";
    AppendLines(lists.Functions, true, decimalSeparator, text, leftOut);
    return text;
}

}  // namespace pelnix
