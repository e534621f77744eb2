// The number text conversions as they were first written: plain digit
// loops, kept as the reference that the faster ones must match bit for bit.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "FloatingPoint.h"
#include "NumberText.h"
#include "ExtendedTesting.h"

namespace pelnix::reference {

namespace {

// The fields of an extended value, read from its bytes.
struct TExtendedBits {
    std::uint64_t significand;  // with the explicit integer bit on top
    int exponentField;          // biased, 0 to 32767
    bool negative;
};

TExtendedBits BitsOf(Extended value) {
    TExtendedBits bits{};
    bits.significand = SignificandOf(value);
    const unsigned signAndExponent = SignExponentOf(value);
    bits.exponentField = static_cast<int>(signAndExponent & 0x7FFF);
    bits.negative = (signAndExponent & 0x8000) != 0;
    return bits;
}

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// The text of a value that has no digits to write, or nothing.
std::optional<std::string> SpecialText(const TExtendedBits& bits) {
    if (bits.exponentField == 0x7FFF) {
        if (bits.significand != IntegerBit) return "NAN";
        return bits.negative ? "-INF" : "INF";
    }
    if (bits.exponentField == 0) return "0";  // zero and every subnormal
    // An unnormal (integer bit clear) is no number to the processor either.
    if ((bits.significand & IntegerBit) == 0) return "NAN";
    return std::nullopt;
}

// x (0 <= x < 2^64) rounded to an integer, ties to even, whatever the
// rounding mode in force.
std::uint64_t RoundHalfEven(Extended x) {
    std::uint64_t whole = TruncToUInt64(x);
    const Extended fraction = x - FromUInt64(whole);  // exact
    if (fraction > 0.5_x || (fraction == 0.5_x && (whole & 1) != 0)) ++whole;
    return whole;
}

constexpr int DigitCount = 18;
constexpr int Precision = 15;

// The significant digits of a value and its decimal exponent E, meaning
// |v| = 0.d1...dk * 10^E.
struct TDecimalDigits {
    char digits[DigitCount];
    int count;
    int exponent;
};

// |value| (a normal number) as at most 15 significant digits.
TDecimalDigits DecimalDigitsOf(Extended value, int binaryExponent) {
    TDecimalDigits result{};
    // 19728/65536 lies just below log10(2); the shift rounds towards minus infinity.
    result.exponent = ((binaryExponent * 19728) >> 16) + 1;
    Extended scaled = ScaleByPowerOfTen(Fabs(value), DigitCount - result.exponent);
    scaled = FromUInt64(RoundHalfEven(scaled));
    if (scaled >= 1e18_x) {
        scaled = scaled / 10;
        ++result.exponent;
    }
    std::uint64_t whole = RoundHalfEven(scaled);
    for (int i = DigitCount - 1; i >= 0; --i) {
        result.digits[i] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    }

    result.count = Precision;
    if (result.digits[Precision] >= '5') {
        int i = Precision - 1;
        while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {  // the carry ran out of the first digit
            result.digits[0] = '1';
            result.count = 1;
            ++result.exponent;
        }
    }
    while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
    return result;
}

// Builds the text in a stack buffer; the longest text is about 25 characters.
class TTextBuffer {
public:
    void Put(char ch) { text_[length_++] = ch; }
    void Put(const char* from, int count) {
        std::memcpy(text_ + length_, from, static_cast<std::size_t>(count));
        length_ += count;
    }
    void PutRepeated(char ch, int count) {
        for (int i = 0; i < count; ++i) Put(ch);
    }
    void PutUnsigned(int value) {
        char reversed[12];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0) Put(reversed[--count]);
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(length_)); }

private:
    char text_[48];
    int length_ = 0;
};

void PutLayout(TTextBuffer& out, const TDecimalDigits& d, char separator) {
    const int e = d.exponent;
    if (e > Precision || e < -3) {
        out.Put(d.digits[0]);
        if (d.count > 1) {
            out.Put(separator);
            out.Put(d.digits + 1, d.count - 1);
        }
        out.Put('E');
        if (e - 1 < 0) out.Put('-');
        out.PutUnsigned(e - 1 < 0 ? 1 - e : e - 1);
    } else if (e <= 0) {
        out.Put('0');
        out.Put(separator);
        out.PutRepeated('0', -e);
        out.Put(d.digits, d.count);
    } else if (d.count <= e) {
        out.Put(d.digits, d.count);
        out.PutRepeated('0', e - d.count);
    } else {
        out.Put(d.digits, e);
        out.Put(separator);
        out.Put(d.digits + e, d.count - e);
    }
}

[[noreturn]] void RaiseNotAFloat(std::string_view text) {
    throw EConvertError(FormatMessage(msg::NotAFloat, text));
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the characters of number text from left to right.
class TNumberReader {
public:
    explicit TNumberReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Take(char ch) {
        if (AtEnd() || text_[at_] != ch) return false;
        ++at_;
        return true;
    }
    void SkipBlanks() {
        while (Take(' ')) {
        }
    }
    // "-" gives true; "+" or no sign gives false.
    bool TakeSign() {
        if (Take('-')) return true;
        Take('+');
        return false;
    }
    bool TakeExponentLetter() { return Take('E') || Take('e'); }

    // Takes a run of digits into the accumulator (value * 10 + digit, each
    // operation rounded); returns how many were taken.
    std::size_t TakeDigitsInto(Extended& accumulator) {
        const std::size_t first = at_;
        // While the value fits 64 bits exactly, the extended operations are
        // exact as well, so integer arithmetic gives the same result faster.
        if (accumulator <= FromUInt64(ExactLimit)) {
            std::uint64_t exact = TruncToUInt64(accumulator);
            while (!AtEnd() && IsDigit(text_[at_]) && exact <= ExactLimit) {
                exact = exact * 10 + static_cast<unsigned>(text_[at_++] - '0');
            }
            accumulator = FromUInt64(exact);
        }
        while (!AtEnd() && IsDigit(text_[at_])) {
            accumulator = accumulator * 10;
            accumulator = accumulator + FromInt64(text_[at_++] - '0');
        }
        return at_ - first;
    }

    // Exponent digits: taking stops as soon as the value reaches 500.
    int TakeExponentDigits() {
        int value = 0;
        while (value < 500 && !AtEnd() && IsDigit(text_[at_])) {
            value = value * 10 + (text_[at_++] - '0');
        }
        return value;
    }

private:
    // Largest value v for which v * 10 + 9 still fits 64 bits.
    static constexpr std::uint64_t ExactLimit =
        (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

    std::string_view text_;
    std::size_t at_ = 0;
};

// Powers at or below this exponent make every value zero.
constexpr std::int64_t ZeroPowerLimit = -5120;

std::optional<Extended> ReadNumber(std::string_view text, char separator) {
    TNumberReader reader(text);
    reader.SkipBlanks();
    const bool negative = reader.TakeSign();
    Extended accumulator = 0;
    const bool tookInteger = reader.TakeDigitsInto(accumulator) > 0;
    std::int64_t fractionDigits = 0;
    const bool tookSeparator = reader.Take(separator);
    if (tookSeparator) {
        fractionDigits = static_cast<std::int64_t>(reader.TakeDigitsInto(accumulator));
    }
    if (!tookInteger && !tookSeparator) return std::nullopt;
    int exponent = 0;
    if (reader.TakeExponentLetter()) {
        const bool negativeExponent = reader.TakeSign();
        exponent = reader.TakeExponentDigits();
        if (negativeExponent) exponent = -exponent;
    }
    reader.SkipBlanks();
    if (!reader.AtEnd()) return std::nullopt;

    // The accumulator overflowed: the overflow flag would have been raised.
    if (IsInf(accumulator)) return std::nullopt;
    const std::int64_t power = exponent - fractionDigits;
    Extended value = 0;
    if (power > ZeroPowerLimit) {
        value = ScaleByPowerOfTen(accumulator, static_cast<int>(power));
        if (IsInf(value)) return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

inline std::string NumberToText(Extended value, char separator) {
    const TExtendedBits bits = BitsOf(value);
    if (std::optional<std::string> special = SpecialText(bits)) return *special;
    const TDecimalDigits digits = DecimalDigitsOf(value, bits.exponentField - 16383);
    TTextBuffer out;
    if (bits.negative) out.Put('-');
    PutLayout(out, digits, separator);
    return out.Text();
}

inline Extended TextToNumber(std::string_view text, char separator) {
    // Reading rounds to nearest; another mode in force is set aside meanwhile.
    std::optional<THostEnvironmentGuard> restoreMode;
    if (std::fegetround() != FE_TONEAREST) {
        restoreMode.emplace();
        std::fesetround(FE_TONEAREST);
    }
    const std::optional<Extended> value = ReadNumber(text, separator);
    if (!value) RaiseNotAFloat(text);
    return *value;
}

}  // namespace pelnix::reference
