// libFuzzer target over number text with either separator. The first byte
// chooses the separator (bit 0: "," instead of ".") and what the rest is
// (bit 1): a text to read, or the ten bytes of an extended value to write.
// Whatever is read and written again must read back to the same text, and a
// written value must read back within the 15 digits it was written with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Engine.h"

namespace {

using namespace pelnix;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsSpecialText(const std::string& text) { return text == "NAN" || text == "INF" || text == "-INF"; }

// Far below 1 the layout may write a first digit 0 (the estimate of the
// decimal exponent one too large, kept as it is): such a text has 14
// significant digits, and reading it back need not give the same text.
bool HasLeadingZeroDigit(const std::string& text) {
    const std::size_t first = text.front() == '-' ? 1 : 0;
    return text.find('E') != std::string::npos && text[first] == '0';
}

// The text of a finite value reads back to a value written as the same text,
// with the separator in force and never the other one.
void CheckReadsBack(const std::string& text, char separator) {
    const char other = separator == '.' ? ',' : '.';
    Require(text.find(other) == std::string::npos);
    if (IsSpecialText(text)) return;
    const std::string again = NumberToText(TextToNumber(text, separator), separator);
    // A text just above the smallest normal value may read back below it,
    // where every value is written "0".
    Require(again == text || again == "0" || HasLeadingZeroDigit(text) || HasLeadingZeroDigit(again));
}

void CheckReading(const std::string& text, char separator) {
    Extended value;
    try {
        value = TextToNumber(text, separator);
    } catch (const EConvertError&) {
        return;
    }
    Require(!IsNaN(value) && !IsInf(value));
    if (const std::optional<Extended> digits = ReadPlainDigits(text)) Require(*digits == value);
    CheckReadsBack(NumberToText(value, separator), separator);
}

void CheckWriting(std::string_view bytes, char separator) {
    // The ten bytes as the x87 stores them: significand, then sign and exponent.
    const auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) : 0u; };
    std::uint64_t significand = 0;
    for (std::size_t i = 8; i-- > 0;) significand = (significand << 8) | byte(i);
    const auto signExponent = static_cast<std::uint16_t>(byte(8) | (byte(9) << 8));
    const Extended value = ExtendedFromBits(signExponent, significand);
    const std::string text = NumberToText(value, separator);
    std::string appended = "x";
    AppendNumberText(appended, value, separator);
    Require(appended == "x" + text);
    CheckReadsBack(text, separator);
    // Every value with an exponent field of 0 (zero, subnormals, pseudo-
    // denormals) is written "0".
    const bool zeroExponent = (signExponent & 0x7FFFu) == 0;
    if (IsSpecialText(text) || zeroExponent) return;
    // Fifteen significant digits (14 after a leading 0): within half a unit of the last.
    // The bounds are read as number text, without a separator, so that they
    // are the same in every build and with either separator.
    const Extended back = TextToNumber(text, separator);
    const Extended bound = TextToNumber(HasLeadingZeroDigit(text) ? "51E-15" : "51E-16");
    Require(Fabs(back - value) <= Fabs(value) * bound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const char separator = data[0] & 1 ? ',' : '.';
    if (data[0] & 2) {
        CheckWriting(rest, separator);
    } else {
        CheckReading(std::string(rest), separator);
    }
    return 0;
}
