/*
 * Converts extended values to text and back, and compares the outcome with fixed tables, with the
 * plain reference conversions and, for powers of ten, with strtold. The helpers share one global
 * separator: Written and ReadAsIs pass it to the conversions, and Read first puts it in place of
 * the points in its text. The parameterised fixture sets it before a test body and puts the point
 * back afterwards, which the plain tests rely on. The differential tests build delicate values and
 * random texts from fixed seeds and run both implementations under four rounding modes.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Errors.h"
#include "FloatingPoint.h"
#include "NumberTextReference.h"
#include "ExtendedTesting.h"

namespace pelnix {
namespace {

// The separator the cases read and write with; the case tables write "."
// for it, and every case runs once with "." and once with ",".
char separatorInForce = '.';

char DecimalSeparator() { return separatorInForce; }
void SetDecimalSeparator(char separator) { separatorInForce = separator; }
std::string Written(Extended value) { return NumberToText(value, separatorInForce); }
Extended ReadAsIs(std::string_view text) { return TextToNumber(text, separatorInForce); }

// Replaces every point, not just the first, so a malformed case such as "1.2.3" becomes "1,2,3" in
// the comma run and stays malformed in the same way.
std::string Local(std::string text) {
    for (char& ch : text) {
        if (ch == '.') ch = DecimalSeparator();
    }
    return text;
}

Extended Read(const std::string& text) { return ReadAsIs(Local(text)); }

// The message is spelled out here rather than built from msg::NotAFloat, so a change to that text
// makes the rejection tests fail.
std::string NotAFloat(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Takes the text as it stands, without Local, because the message must repeat the input exactly,
// blanks included. A normal return counts as a failure and shows what was read; an exception of
// another type is not caught here and fails the test through the framework.
void ExpectNotAFloat(const std::string& text) {
    try {
        const Extended value = ReadAsIs(text);
        ADD_FAILURE() << "'" << text << "' was read as " << Written(value);
    } catch (const EConvertError& error) {
        EXPECT_EQ(NotAFloat(text), error.Message);
    }
}

class NumberTextTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    // separatorInForce outlives the test, and plain tests such as NumberTextLongTest read it
    // without setting it.
    void TearDown() override { SetDecimalSeparator('.'); }
};

INSTANTIATE_TEST_SUITE_P(Separators, NumberTextTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             // The suffix is a word because GoogleTest accepts only letters,
                             // digits and underscores in the names of parameterised tests.
                             return std::string(info.param == '.' ? "Point" : "Comma");
                         });

struct TWriteCase {
    const char* value;  // what the value is, for the failure message
    // Called in the test's loop, when SetUp has already put the separator in force, on which Read
    // depends.
    std::function<Extended()> compute;
    const char* text;
};

// With the value taken as 0.d1d2... * 10^E, E from -3 to 15 gives plain notation and anything
// outside gives an exponent. So 10^14 (E = 15) is written in full and 10^15 (E = 16) as "1E15";
// 0.0001 (E = -3) stays plain and 0.00009 (E = -4) becomes "9E-5". Rounding comes before this
// choice: 999999999999999.5 has a 5 as its 16th digit, the carry runs through fifteen nines and
// raises E from 15 to 16, hence "1E15".
TEST_P(NumberTextTest, WritesFifteenSignificantDigitsInThreeLayouts) {
    const TWriteCase cases[] = {
        {"0.1 + 0.2", [] { return Read("0.1") + Read("0.2"); }, "0.3"},
        {"1/3", [] { return 1.0_x / 3; }, "0.333333333333333"},
        {"2/3", [] { return 2.0_x / 3; }, "0.666666666666667"},
        {"12.50", [] { return Read("12.50"); }, "12.5"},
        {"-7", [] { return -7.0_x; }, "-7"},
        {"100", [] { return 100.0_x; }, "100"},
        {"3.14159265358979", [] { return Read("3.14159265358979"); }, "3.14159265358979"},
        {"square root of 2", [] { return 1.41421356237309504880_x; }, "1.4142135623731"},
        {"1234567890.12345678", [] { return Read("1234567890.12345678"); }, "1234567890.12346"},
        {"99999999999999.95", [] { return Read("99999999999999.95"); }, "100000000000000"},
        {"999999999999999", [] { return 999999999999999.0_x; }, "999999999999999"},
        {"10^14", [] { return 1e14_x; }, "100000000000000"},
        {"10^15", [] { return 1e15_x; }, "1E15"},
        {"999999999999999.5", [] { return Read("999999999999999.5"); }, "1E15"},
        {"9999999999999999", [] { return 9999999999999999.0_x; }, "1E16"},
        {"123456789012345678", [] { return 123456789012345678.0_x; }, "1.23456789012346E17"},
        {"10^20", [] { return 1e20_x; }, "1E20"},
        {"1.5E300 * 1E300", [] { return Read("1.5E300") * Read("1E300"); }, "1.5E600"},
        {"10^100 / 3", [] { return Read("1E100") / 3; }, "3.33333333333333E99"},
        {"0.0005", [] { return Read("0.0005"); }, "0.0005"},
        {"0.000123456", [] { return Read("0.000123456"); }, "0.000123456"},
        {"0.0001", [] { return Read("0.0001"); }, "0.0001"},
        {"0.00009999999999999999", [] { return Read("0.00009999999999999999"); }, "0.0001"},
        {"0.00009", [] { return Read("0.00009"); }, "9E-5"},
        {"0.00001", [] { return Read("0.00001"); }, "1E-5"},
        {"-0.00001234", [] { return Read("-0.00001234"); }, "-1.234E-5"},
        {"0", [] { return 0.0_x; }, "0"},
        {"-0", [] { return -0.0_x; }, "0"},
        // The estimate of the decimal exponent is one too large here, so the
        // 18 digits begin with 0 and the text keeps it.
        {"9.98E-206", [] { return Read("9.98E-206"); }, "0.998E-205"},
        // The 16th digit decides after the 18 digits have been rounded, so
        // ...5499|6 rounds up twice.
        {"0.1234567890123454996", [] { return Read("0.1234567890123454996"); }, "0.123456789012346"},
        {"0.123456789012345499", [] { return Read("0.123456789012345499"); }, "0.123456789012345"},
        {"largest extended", [] { return LargestFinite; }, "1.18973149535723E4932"},
        {"smallest normal", [] { return -SmallestNormal; }, "-3.36210314311209E-4932"},
        {"a subnormal", [] { return SmallestNormal / 4; }, "0"},
    };
    for (const TWriteCase& c : cases) {
        EXPECT_EQ(Local(c.text), Written(c.compute())) << c.value;
    }
}

TEST(NumberTextSpecialTest, SpecialValuesAreDecidedFromTheBits) {
    // No separator occurs in these texts, so one run is enough. The sign survives for infinity but
    // is dropped for NaN and for values written as "0". The pseudo-infinity has the exponent field
    // of an infinity but a clear integer bit, and so counts as NAN.
    const Extended infinity = PositiveInfinity;
    const struct {
        const char* name;
        Extended value;
        const char* text;
    } cases[] = {
        {"infinity", infinity, "INF"},
        {"-infinity", -infinity, "-INF"},
        {"quiet NaN", PositiveQuietNaN, "NAN"},
        {"no value (sign set)", NoValue(), "NAN"},
        {"signalling NaN", SignallingNaN, "NAN"},
        {"smallest subnormal", SmallestDenormal, "0"},
        {"negative subnormal", -SmallestNormal / 2, "0"},
        // Encodings the processor refuses as operands.
        {"pseudo-infinity", ExtendedFromBits(0x7FFF, 0), "NAN"},
        {"unnormal", ExtendedFromBits(0x3FFF, 0x4000000000000000u), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, Written(c.value)) << c.name;
}

// Input text (with "." for the separator) and the value read, as written back.
struct TReadCase {
    const char* text;
    const char* value;
};

// Digits before the separator or the separator itself must be there; the rest is optional, so "."
// and ".E5" read as 0 and "1E" has exponent 0. Exponent digits are taken while the value is below
// 500: "4999" passes through 499 and is taken whole, which lets "1E-4999" sink to 0 and leaves
// "0E4999" at 0.
TEST_P(NumberTextTest, ReadsTheWholeGrammar) {
    const TReadCase cases[] = {
        {"  12  ", "12"},
        {"12", "12"},
        {".", "0"},
        {".E5", "0"},
        {"1E", "1"},
        {"1e+", "1"},
        {"1E-", "1"},
        {"+5", "5"},
        {" -.5 ", "-0.5"},
        {"5.", "5"},
        {"007", "7"},
        {"12.5e-3", "0.0125"},
        {"-2.5E+3", "-2500"},
        {"1e15", "1E15"},
        {"1E600", "1E600"},
        {"1e0499", "1E499"},  // the leading 0 keeps the value below 500
        {"-1E4932", "-1E4932"},
        {"1E-4999", "0"},
        {"0E4999", "0"},
        {"123456789012345678901234567890", "1.23456789012346E29"},
        {"0.000000000000000000000000000000000000001234", "1.234E-39"},
    };
    for (const TReadCase& c : cases) {
        // The comparison goes through the writer, so it checks 15 significant digits and not the
        // exact bits; the differential test further down compares bits.
        EXPECT_EQ(Local(c.value), Written(Read(c.text))) << "'" << c.text << "'";
    }
}

TEST_P(NumberTextTest, ReadsSmallValuesAsSubnormalsOrZeroWithoutFailing) {
    // 1E-4940 lies below the smallest normal value, about 3.36E-4932, but well above the smallest
    // subnormal, about 3.6E-4951. 1E-4960 is less than half of the latter and rounds to zero.
    const Extended subnormal = Read("1E-4940");
    EXPECT_GT(subnormal, 0.0_x);
    EXPECT_LT(subnormal, SmallestNormal);
    EXPECT_EQ(0.0_x, Read("1E-4960"));
    // The sign bit has to be asked for directly, since -0 compares equal to 0 and is written as
    // "0".
    EXPECT_TRUE(SignBit(Read("-0")));
}

// Only the space counts as a blank, so a tab fails, and so does a blank after a sign or inside the
// number. "1E5000" fails because taking stops at 500 and leaves a "0" behind, while "1E4999" is
// taken whole and overflows. "INF" and "NAN" are written but never read back.
TEST_P(NumberTextTest, RejectsEverythingElseWithTheInputInTheMessage) {
    const char* cases[] = {
        "",       " ",      "+",     "-",      "E5",    "e",       "1.2.3", "0x10",
        "\t1",    "1\t",    "1 2",   "--1",    "+-1",   "- 1",     "1E+-5", "1E 5",
        "1e5.",   "1E5000", "1E4999", "INF",   "-INF",  "NAN",     "1.5x",  " 1 x ",
        "１",     "1E0005000",
    };
    for (const char* text : cases) ExpectNotAFloat(Local(text));
}

TEST_P(NumberTextTest, TheOtherSeparatorIsNoSeparator) {
    const char other = DecimalSeparator() == '.' ? ',' : '.';
    // ReadAsIs is needed here, because Read would turn a point into the separator in force and
    // hide the difference.
    ExpectNotAFloat(std::string("1") + other + "5");
    EXPECT_EQ(1.5_x, ReadAsIs(std::string("1") + DecimalSeparator() + "5"));
}

TEST_P(NumberTextTest, WrittenTextReadsBackToTheSameText) {
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(0.5, 1.0);
    // With a mantissa from 0.5 to 1, these exponents keep the value between 2^-16381 and 2^16380.
    // That is inside the normal range, so neither "0" for a subnormal nor an unreadable "INF" can
    // turn up.
    std::uniform_int_distribution<int> exponent(-16380, 16380);
    for (int round = 0; round < 20000; ++round) {
        const Extended value =
            ScaleB(Extended(mantissa(random)), exponent(random));
        const std::string text = Written(round % 2 ? -value : value);
        // Texts are compared, not values: 15 digits do not pin down a 64-bit significand, but the
        // value read back must round to the same 15 digits.
        ASSERT_EQ(text, Written(ReadAsIs(text)));
    }
}

TEST(NumberTextSeparatorTest, EachConversionUsesTheSeparatorItIsGiven) {
    // Without a separator argument the point applies, for writing here and for the rejected "2,5"
    // below.
    EXPECT_EQ("1.5", NumberToText(1.5_x));
    EXPECT_EQ("1,5", NumberToText(1.5_x, ','));
    EXPECT_EQ(2.5_x, TextToNumber("2,5", ','));
    EXPECT_THROW(TextToNumber("2,5"), EConvertError);
    EXPECT_EQ("1.5", NumberToText(1.5_x, '.'));
    std::string text = "x";
    AppendNumberText(text, 0.5_x, ',');
    EXPECT_EQ("x0,5", text);
}

TEST(NumberTextLongTest, ReadsMegabyteTexts) {
    const std::size_t megabyte = 1 << 20;
    // The fraction has 1048577 digits, so the power of ten is -1048577, far below the range the
    // scaling covers, and the result must be zero rather than an error.
    EXPECT_EQ(0.0_x, ReadAsIs("0." + std::string(megabyte, '0') + "1"));
    EXPECT_EQ("1", Written(ReadAsIs("1" + std::string(4000, '0') + "E-4000")));
    // Leading zeros leave the accumulator at 0, however many there are, so they must not count
    // towards an overflow.
    EXPECT_EQ("1E4000", Written(ReadAsIs(std::string(megabyte, '0') + "1E4000")));
    ExpectNotAFloat(std::string(megabyte, '1'));  // the accumulator overflows
    ExpectNotAFloat(std::string(megabyte, '1') + "E-4999");
    // Once the digits have overflowed, nothing after them brings the value back,
    // right or wrong text alike.
    ExpectNotAFloat("1." + std::string(megabyte, '1'));
    ExpectNotAFloat(std::string(megabyte, '9') + ".5E-4000");
    ExpectNotAFloat(std::string(megabyte, '9') + "x");
    ExpectNotAFloat(std::string(megabyte, '9') + "..");
    // At the edge: 4933 ones stay below the largest extended value, 4933 twos do not.
    EXPECT_EQ("1.11111111111111", Written(ReadAsIs(std::string(4933, '1') + "E-4932")));
    ExpectNotAFloat(std::string(4933, '2') + "E-4932");
    // One digit fewer and the twos fit: about 2.2E4931 is below the largest value of about
    // 1.19E4932, and E-4931 brings it down to 2.22.
    EXPECT_EQ("2.22222222222222", Written(ReadAsIs(std::string(4932, '2') + "E-4931")));
}

TEST(NumberTextRoundingTest, ReadingRoundsToNearestWhateverTheModeInForce) {
    // Read before the mode changes, as the yardstick. 0.1 has no exact binary form, so a reader
    // that followed the mode in force would land on different neighbours.
    const Extended nearest = ReadAsIs("0.1");
    THostEnvironmentGuard guard;
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(nearest, ReadAsIs("0.1"));
        // The caller's mode must be back in place after the call.
        EXPECT_EQ(mode, std::fegetround());
    }
}

TEST(PowerOfTenTest, TablesHoldTheNearestExtendedValues) {
    // At most one exponent from each of the three ranges adds up to any exponent from 0 to 5119,
    // for example 4931 = 4608 + 320 + 3, and 5119 = 4608 + 480 + 31.
    std::vector<int> exponents;
    for (int n = 0; n < 32; ++n) exponents.push_back(n);
    for (int n = 32; n < 512; n += 32) exponents.push_back(n);
    for (int n = 512; n <= 4608; n += 512) exponents.push_back(n);
    for (int n : exponents) {
        // The C library reads this text (no separator in it) correctly rounded.
        const std::string text = "1e" + std::to_string(n);
        EXPECT_EQ(FromLongDouble(std::strtold(text.c_str(), nullptr)), ScaleByPowerOfTen(1.0_x, n)) << text;
    }
}

TEST(PowerOfTenTest, DividesForNegativeExponents) {
    // 10^31 needs 72 significant bits and is therefore rounded. Dividing it by the same rounded
    // power gives exactly 1, which multiplying by a rounded 10^-31 would not guarantee.
    EXPECT_EQ(1.0_x, ScaleByPowerOfTen(1e31_x, -31));
    EXPECT_EQ(2.5_x, ScaleByPowerOfTen(2.5_x, 0));
    EXPECT_EQ(0.0_x, ScaleByPowerOfTen(1.0_x, -5119));
    EXPECT_TRUE(IsInf(ScaleByPowerOfTen(1.0_x, 5119)));
}

// ---- The fast conversions against the plain reference ----------------------

const int RoundingModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

// Keeps the low 16 bits of signAndExponent, so callers may pass a whole random number. The
// arguments stand in the opposite order to ExtendedFromBits.
Extended FromFields(std::uint64_t significand, unsigned signAndExponent) {
    return ExtendedFromBits(static_cast<std::uint16_t>(signAndExponent), significand);
}

// Values where the writing is most delicate: every binary exponent with
// random, smallest and largest significands, the neighbours of powers of
// ten, and random bit patterns (unnormals and pseudo-NaNs among them).
std::vector<Extended> DelicateValues() {
    std::vector<Extended> values;
    std::mt19937_64 random(7031);
    for (unsigned exponent = 0; exponent < 0x8000; ++exponent) {
        // The integer bit is forced on, since without it a value with a nonzero exponent field
        // would just be written as "NAN" and test no digits.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        values.push_back(FromFields(significand, exponent));
        values.push_back(FromFields(~std::uint64_t{0}, exponent | 0x8000));
        values.push_back(FromFields(std::uint64_t{1} << 63, exponent));
    }
    // These powers stay within the normal range. The last value of each pass is 0.1234567890123455
    // * 10^n, whose 16th digit 5 must round the 15 digits up to ...346.
    for (int n = -4930; n <= 4931; ++n) {
        const Extended power = ScaleByPowerOfTen(1.0_x, n);
        Extended below = power, above = power;
        for (int step = 0; step < 3; ++step) {
            below = NextBelow(below);
            above = NextAbove(above);
            values.insert(values.end(), {below, above});
        }
        values.push_back(power);
        // Halfway cases of the 15th digit: ...5 in the 16th place.
        values.push_back(ScaleByPowerOfTen(1234567890123455.0_x, n - 16));
    }
    for (int i = 0; i < 200000; ++i) {
        values.push_back(FromFields(random(), static_cast<unsigned>(random())));
    }
    // Whole numbers, which have a way of their own up to 15 digits.
    for (int i = -1000; i <= 1000; ++i) values.push_back(i);
    for (const Extended edge : {999999999999999.0_x, 1e15_x, 1e15_x + 1, 1e16_x - 1, 18446744073709551615.0_x}) {
        values.insert(values.end(), {edge, -edge, NextBelow(edge), NextAbove(edge)});
    }
    for (int i = 0; i < 50000; ++i) {
        // About half of these are below 10^15 and have at most 15 digits, the others have 16.
        // Adding 0.5 is exact, as the sum needs no more than 52 bits.
        const auto whole = FromUInt64(random() % 2000000000000000);
        values.insert(values.end(), {whole, -whole, whole + 0.5_x});
    }
    return values;
}

TEST(NumberTextDifferentialTest, WritingMatchesTheReferenceInEveryRoundingMode) {
    // Built before any mode is set, so the four modes are tested with identical values.
    const std::vector<Extended> values = DelicateValues();
    THostEnvironmentGuard guard;
    for (const char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const int mode : RoundingModes) {
            std::fesetround(mode);
            for (const Extended value : values) {
                ASSERT_EQ(reference::NumberToText(value, separator), NumberToText(value, separator))
                    << "bits " << BitsText(value) << ", rounding mode " << mode;
            }
        }
    }
    SetDecimalSeparator('.');
}

TEST(NumberTextDifferentialTest, AppendingWritesTheSameText) {
    std::string text = "x=";
    AppendNumberText(text, 2.0_x / 3);
    AppendNumberText(text, -NoValue());
    EXPECT_EQ("x=0.666666666666667NAN", text);
}

// Number texts and near-misses put together from the pieces of the grammar:
// blanks, signs, runs of digits short and long (past 19 digits the reading
// leaves integer arithmetic), separators, exponents, stray characters.
std::string RandomNumberText(std::mt19937_64& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Gives 0 to most digits. A quarter of the runs that are not empty get a leading zero, which
    // takes up length without adding to the value.
    const auto digits = [&](int most) {
        std::string run(static_cast<std::size_t>(pick(most + 1)), '0');
        for (char& c : run) c = static_cast<char>('0' + pick(10));
        if (!run.empty() && pick(4) == 0) run[0] = '0';
        return run;
    };
    static const char* const signs[] = {"", "", "-", "+", "--"};
    // The repeated empty entries here and in signs keep a good share of the texts valid; with a
    // stray at each end, almost nothing would get past the first check.
    static const char* const strays[] = {"", "", "", "", " ", "  ", "x", ".", ",", "e", "\t"};
    std::string text = strays[pick(11)];
    text += signs[pick(5)];
    text += digits(pick(3) == 0 ? 40 : 20);
    // In the comma run, one separator in eight is the wrong one.
    if (pick(2)) text += pick(8) ? DecimalSeparator() : '.';
    if (pick(2)) text += digits(pick(3) == 0 ? 40 : 20);
    if (pick(2)) {
        text += pick(2) ? 'E' : 'e';
        text += signs[pick(5)];
        text += digits(5);
    }
    text += strays[pick(11)];
    return text;
}

// The value's bits, or the error's message.
template <typename Read>
std::string ReadOutcome(Read read, const std::string& text, char separator) {
    // Folding both outcomes into one string lets a single comparison cover success and failure.
    // Bits are used because 0 and -0 compare equal as values.
    try {
        return BitsText(read(text, separator));
    } catch (const EConvertError& error) {
        return error.Message;
    }
}

TEST(NumberTextDifferentialTest, ReadingMatchesTheReferenceInEveryRoundingMode) {
    std::mt19937_64 random(1187);
    const std::vector<Extended> values = DelicateValues();
    THostEnvironmentGuard guard;
    for (const char separator : {'.', ','}) {
        // Must come before the texts are made: RandomNumberText and Written both take the
        // separator in force.
        SetDecimalSeparator(separator);
        std::vector<std::string> texts;
        for (int i = 0; i < 30000; ++i) texts.push_back(RandomNumberText(random));
        for (std::size_t i = 0; i < values.size(); i += 32) texts.push_back(Written(values[i]));
        // Plain digits around the length that still reads exactly.
        for (const char* digits : {"0", "00", "18446744073709551615", "9999999999999999999",
                                   "18446744073709551616", "99999999999999999999", "0000000000000000000001"})
            texts.push_back(digits);
        for (const int mode : RoundingModes) {
            std::fesetround(mode);
            for (const std::string& text : texts) {
                ASSERT_EQ(ReadOutcome(reference::TextToNumber, text, separator),
                          ReadOutcome([](std::string_view t, char s) { return TextToNumber(t, s); }, text, separator))
                    << "'" << text << "', rounding mode " << mode;
                // Checked after failed reads as well, so the mode must also come back when the
                // conversion throws.
                ASSERT_EQ(mode, std::fegetround());
            }
        }
    }
    SetDecimalSeparator('.');
}

}  // namespace
}  // namespace pelnix
