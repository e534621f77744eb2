// libFuzzer target over number text with either separator. The first byte
// chooses the separator (bit 0: "," instead of ".") and what the rest is
// (bit 1): a text to read, or the ten bytes of an extended value to write.
// Whatever is read and written again must read back to the same text, and a
// written value must read back within the 15 digits it was written with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The text of a finite value reads back to a value written as the same text,
// with the separator in force and never the other one.
void CheckReadsBack(const std::string& text) {
    const char other = DecimalSeparator() == '.' ? ',' : '.';
    Require(text.find(other) == std::string::npos);
    if (IsSpecialText(text)) return;
    Require(NumberToText(TextToNumber(text)) == text);
}

void CheckReading(const std::string& text) {
    long double value;
    try {
        value = TextToNumber(text);
    } catch (const EConvertError&) {
        return;
    }
    Require(std::isfinite(value));
    if (const std::optional<long double> digits = ReadPlainDigits(text)) Require(*digits == value);
    CheckReadsBack(NumberToText(value));
}

void CheckWriting(std::string_view bytes) {
    long double value = 0;
    std::memcpy(&value, bytes.data(), std::min<std::size_t>(bytes.size(), 10));
    const std::string text = NumberToText(value);
    std::string appended = "x";
    AppendNumberText(appended, value);
    Require(appended == "x" + text);
    CheckReadsBack(text);
    if (IsSpecialText(text) || !std::isnormal(value)) return;
    // Fifteen significant digits: within half a unit of the fifteenth.
    const long double back = TextToNumber(text);
    Require(std::fabs(back - value) <= std::fabs(value) * 5.1e-15L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    SetDecimalSeparator(data[0] & 1 ? ',' : '.');
    if (data[0] & 2) {
        CheckWriting(rest);
    } else {
        CheckReading(std::string(rest));
    }
    SetDecimalSeparator('.');
    return 0;
}
