#include "NumberText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "FloatingPoint.h"
#include "NumberErrors.h"

namespace pelnix {

namespace {

// The nearest extended values of the powers of ten, as bit patterns (sign
// and exponent, significand) computed exactly with integers by
// scripts/extended-constants.py: the same bits in every build, where products
// of smaller powers would not be correctly rounded.
struct TExtendedPattern {
    std::uint16_t signExponent;
    std::uint64_t significand;
};

template <std::size_t N>
constexpr std::array<Extended, N> FromPatterns(const TExtendedPattern (&patterns)[N]) {
    std::array<Extended, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = ExtendedFromBits(patterns[i].signExponent, patterns[i].significand);
    return values;
}

// 10^0 to 10^31.
constexpr std::array<Extended, 32> PowersOfTen = FromPatterns<32>({
    {0x3FFF, 0x8000000000000000}, {0x4002, 0xA000000000000000},
    {0x4005, 0xC800000000000000}, {0x4008, 0xFA00000000000000},
    {0x400C, 0x9C40000000000000}, {0x400F, 0xC350000000000000},
    {0x4012, 0xF424000000000000}, {0x4016, 0x9896800000000000},
    {0x4019, 0xBEBC200000000000}, {0x401C, 0xEE6B280000000000},
    {0x4020, 0x9502F90000000000}, {0x4023, 0xBA43B74000000000},
    {0x4026, 0xE8D4A51000000000}, {0x402A, 0x9184E72A00000000},
    {0x402D, 0xB5E620F480000000}, {0x4030, 0xE35FA931A0000000},
    {0x4034, 0x8E1BC9BF04000000}, {0x4037, 0xB1A2BC2EC5000000},
    {0x403A, 0xDE0B6B3A76400000}, {0x403E, 0x8AC7230489E80000},
    {0x4041, 0xAD78EBC5AC620000}, {0x4044, 0xD8D726B7177A8000},
    {0x4048, 0x878678326EAC9000}, {0x404B, 0xA968163F0A57B400},
    {0x404E, 0xD3C21BCECCEDA100}, {0x4052, 0x84595161401484A0},
    {0x4055, 0xA56FA5B99019A5C8}, {0x4058, 0xCECB8F27F4200F3A},
    {0x405C, 0x813F3978F8940984}, {0x405F, 0xA18F07D736B90BE5},
    {0x4062, 0xC9F2C9CD04674EDF}, {0x4065, 0xFC6F7C4045812296},
});
// 10^0, 10^32, ..., 10^480.
constexpr std::array<Extended, 16> PowersOfTen32 = FromPatterns<16>({
    {0x3FFF, 0x8000000000000000}, {0x4069, 0x9DC5ADA82B70B59E},
    {0x40D3, 0xC2781F49FFCFA6D5}, {0x413D, 0xEFB3AB16C59B14A3},
    {0x41A8, 0x93BA47C980E98CE0}, {0x4212, 0xB616A12B7FE617AA},
    {0x427C, 0xE070F78D3927556B}, {0x42E7, 0x8A5296FFE33CC930},
    {0x4351, 0xAA7EEBFB9DF9DE8E}, {0x43BB, 0xD226FC195C6A2F8C},
    {0x4426, 0x81842F29F2CCE376}, {0x4490, 0x9FA42700DB900AD2},
    {0x44FA, 0xC4C5E310AEF8AA17}, {0x4564, 0xF28A9C07E9B09C59},
    {0x45CF, 0x957A4AE1EBF7F3D4}, {0x4639, 0xB83ED8DC0795A262},
});
// 10^0, 10^512, ..., 10^4608.
constexpr std::array<Extended, 10> PowersOfTen512 = FromPatterns<10>({
    {0x3FFF, 0x8000000000000000}, {0x46A3, 0xE319A0AEA60E91C7},
    {0x4D48, 0xC976758681750C17}, {0x53ED, 0xB2B8353B3993A7E4},
    {0x5A92, 0x9E8B3B5DC53D5DE5}, {0x6137, 0x8CA554C020A1F0A6},
    {0x67DB, 0xF9895D25D88B5A8B}, {0x6E80, 0xDD5DC8A2BF27F3F8},
    {0x7525, 0xC46052028A20979B}, {0x7BCA, 0xAE3511626ED559F0},
});

// ScaleByPowerOfTen, inlined where it is used: an Extended handed to a
// function goes through memory, and reading it back costs more than the scaling.
inline Extended Scaled(Extended y, int n) {
    if (n == 0) return y;
    // Kept unsigned so that even the lowest int has a magnitude.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    const unsigned ones = magnitude % 32;
    const unsigned thirtyTwos = magnitude / 32 % 16;
    unsigned fiveTwelves = magnitude / 512;
    const auto apply = [&](Extended power) { y = n > 0 ? y * power : y / power; };
    apply(PowersOfTen[ones]);
    if (thirtyTwos > 0) apply(PowersOfTen32[thirtyTwos]);
    // Beyond 10^4608 (never from number text) the largest step repeats.
    for (; fiveTwelves > 9; fiveTwelves -= 9) apply(PowersOfTen512[9]);
    if (fiveTwelves > 0) apply(PowersOfTen512[fiveTwelves]);
    return y;
}

// ---- Writing ----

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

// The text of a value that has no digits to write, or nothing.
const char* SpecialText(const TExtendedBits& bits) {
    if (bits.exponentField == 0x7FFF) {
        if (bits.significand != ExtendedIntegerBit) return "NAN";
        return bits.negative ? "-INF" : "INF";
    }
    if (bits.exponentField == 0) return "0";  // zero and every subnormal
    // An unnormal (integer bit clear) is no number to the processor either.
    if ((bits.significand & ExtendedIntegerBit) == 0) return "NAN";
    return nullptr;
}

// x (0 <= x < 2^64) rounded to an integer, ties to even, whatever the
// rounding mode in force. (Reading the bits of x instead would be slower:
// integer loads of a value just stored by the x87 unit wait for it.)
std::uint64_t RoundHalfEven(Extended x) {
    std::uint64_t whole = TruncToUInt64(x);
    const Extended fraction = x - FromUInt64(whole);  // exact
    const Extended half = 0.5;
    if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
    return whole;
}

// n (< 10^18) divided by 10, ties to even. The same as dividing its extended
// value by 10 and rounding, in every rounding mode: n / 10 is below 2^60, so
// the quotient keeps at least four fraction bits and no remainder other than
// 5/10 can round across one half.
std::uint64_t DivideByTenHalfEven(std::uint64_t n) {
    const std::uint64_t quotient = n / 10;
    const std::uint64_t remainder = n % 10;
    return remainder > 5 || (remainder == 5 && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

constexpr int DigitCount = 18;
constexpr int Precision = 15;
constexpr std::uint64_t TenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t TenTo18 = 1'000'000'000'000'000'000;

// "00" to "99": two digits written per division by 100.
constexpr auto TwoDigitTable = [] {
    std::array<char, 200> table{};
    for (int i = 0; i < 100; ++i) {
        table[2 * i] = static_cast<char>('0' + i / 10);
        table[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

// n (< 10^8) as exactly eight digits, leading zeros included; 32-bit
// arithmetic and two digits per step.
void PutEightDigits(char* to, std::uint32_t n) {
    for (int at = 6; at >= 0; at -= 2) {
        std::memcpy(to + at, &TwoDigitTable[2 * (n % 100)], 2);
        n /= 100;
    }
}

// The significant digits of a value and its decimal exponent E, meaning
// |v| = 0.d1...dk * 10^E.
struct TDecimalDigits {
    char digits[Precision];
    int count;
    int exponent;
};

// |value| (a normal number) as at most 15 significant digits: 18 digits
// rounded half to even, then cut to 15 by the 16th digit.
TDecimalDigits DecimalDigitsOf(Extended value, int binaryExponent) {
    TDecimalDigits result{};
    // 19728/65536 lies just below log10(2); the shift rounds towards minus infinity.
    result.exponent = ((binaryExponent * 19728) >> 16) + 1;
    std::uint64_t digits18 = RoundHalfEven(Scaled(Fabs(value), DigitCount - result.exponent));
    if (digits18 >= TenTo18) {  // the estimate of the exponent was one too small
        digits18 = DivideByTenHalfEven(digits18);
        ++result.exponent;
    }

    std::uint64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500) ++digits15;  // the 16th digit is 5 or more
    if (digits15 == TenTo15) {                // the carry ran out of the first digit
        digits15 /= 10;
        ++result.exponent;
    }
    // Written into 16 places, whose first holds a zero that is left out.
    constexpr std::uint64_t TenTo8 = 100'000'000;
    char sixteen[16];
    PutEightDigits(sixteen, static_cast<std::uint32_t>(digits15 / TenTo8));
    PutEightDigits(sixteen + 8, static_cast<std::uint32_t>(digits15 % TenTo8));
    std::memcpy(result.digits, sixteen + 1, Precision);

    result.count = Precision;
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
    void PutUnsigned(std::uint64_t value) {
        char reversed[20];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0) Put(reversed[--count]);
    }
    std::string_view Text() const { return {text_, static_cast<std::size_t>(length_)}; }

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

// Whole numbers below this one have at most 15 digits.
const Extended LargestExactWhole = 1e15;

TTextBuffer WrittenNumber(Extended value, char separator) {
    TTextBuffer out;
    const TExtendedBits bits = BitsOf(value);
    if (const char* special = SpecialText(bits)) {
        out.Put(special, static_cast<int>(std::strlen(special)));
        return out;
    }
    if (bits.negative) out.Put('-');
    // A whole number of up to 15 digits is its own 15 significant digits:
    // written directly, as the general way would write it.
    const Extended magnitude = Fabs(value);
    if (magnitude < LargestExactWhole) {
        const std::uint64_t whole = TruncToUInt64(magnitude);
        if (FromUInt64(whole) == magnitude) {
            out.PutUnsigned(whole);
            return out;
        }
    }
    const TDecimalDigits digits = DecimalDigitsOf(value, bits.exponentField - ExtendedExponentBias);
    PutLayout(out, digits, separator);
    return out;
}

// ---- Reading ----

[[noreturn]] void RaiseNotAFloat(std::string_view text) {
    throw EConvertError(FormatMessage(msg::NotAFloat, text));
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The value of the digits read so far: value * 10 + digit for each, every
// operation rounded. While the value fits 64 bits exactly the extended
// operations are exact as well, so integer arithmetic stands in for them.
class TDigitAccumulator {
public:
    void Take(int digit) {
        if (!isWide_) {
            if (exact_ <= ExactLimit) {
                exact_ = exact_ * 10 + static_cast<unsigned>(digit);
                return;
            }
            wide_ = FromUInt64(exact_);
            isWide_ = true;
        }
        wide_ = wide_ * 10;
        wide_ = wide_ + FromInt64(digit);
    }
    Extended Value() const { return isWide_ ? wide_ : FromUInt64(exact_); }
    // An infinite value stays infinite whatever digits follow.
    bool Overflowed() const { return isWide_ && IsInf(wide_); }

private:
    // Largest value v for which v * 10 + 9 still fits 64 bits.
    static constexpr std::uint64_t ExactLimit =
        (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

    std::uint64_t exact_ = 0;
    Extended wide_ = 0;
    bool isWide_ = false;
};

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

    // Takes a run of digits into the accumulator; returns how many were taken.
    // Once the accumulator has overflowed the rest of the run is only passed
    // over: arithmetic on the infinity would change nothing and cost much.
    std::size_t TakeDigitsInto(TDigitAccumulator& accumulator) {
        const std::size_t first = at_;
        while (!AtEnd() && IsDigit(text_[at_])) {
            accumulator.Take(text_[at_++] - '0');
            if (accumulator.Overflowed()) [[unlikely]] {
                while (!AtEnd() && IsDigit(text_[at_])) ++at_;
                break;
            }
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
    std::string_view text_;
    std::size_t at_ = 0;
};

// Powers at or below this exponent make every value zero.
constexpr std::int64_t ZeroPowerLimit = -5120;

std::optional<Extended> ReadNumber(std::string_view text, char separator) {
    TNumberReader reader(text);
    reader.SkipBlanks();
    const bool negative = reader.TakeSign();
    TDigitAccumulator accumulator;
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

    const Extended digits = accumulator.Value();
    // The accumulator overflowed: the overflow flag would have been raised.
    if (IsInf(digits)) return std::nullopt;
    const std::int64_t power = exponent - fractionDigits;
    Extended value = 0;
    if (power > ZeroPowerLimit) {
        value = Scaled(digits, static_cast<int>(power));
        if (IsInf(value)) return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

// Most operands are plain digits. Up to 19 of them the value is an integer
// below 2^64, exact in extended: no scaling, no rounding, any mode in force.
std::optional<Extended> ReadPlainDigits(std::string_view text) {
    constexpr std::size_t MostExactDigits = 19;
    if (text.empty() || text.size() > MostExactDigits) return std::nullopt;
    std::uint64_t value = 0;
    for (const char ch : text) {
        if (!IsDigit(ch)) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    return FromUInt64(value);
}

Extended ScaleByPowerOfTen(Extended y, int n) { return Scaled(y, n); }

void AppendNumberText(std::string& text, Extended value, char separator) {
    text += WrittenNumber(value, separator).Text();
}

std::string NumberToText(Extended value, char separator) {
    return std::string(WrittenNumber(value, separator).Text());
}

Extended TextToNumber(std::string_view text, char separator) {
    if (const std::optional<Extended> integer = ReadPlainDigits(text)) return *integer;
    // Reading rounds to nearest; another mode in force is set aside meanwhile.
    std::optional<TFloatEnvGuard> restoreMode;
    if (!RoundsToNearest()) {
        restoreMode.emplace();
        SetRoundingMode(NearestRounding);
    }
    const std::optional<Extended> value = ReadNumber(text, separator);
    if (!value) RaiseNotAFloat(text);
    return *value;
}

}  // namespace pelnix
