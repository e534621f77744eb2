// Runs operand pairs through SoftExtended and through the x87 and reports
// every operation whose result bits or exception flags differ.
//
//   soft-extended-check [PAIRS_PER_OPERATION] [SEED] [OPERATION,...]
//
// Without a list every operation is checked.
// All six x87 exception flags are compared (invalid, denormal, zero divide,
// overflow, underflow, inexact). The exit status is 1 when anything differs.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "NativeExtended.h"
#include "OperandSource.h"
#include "SoftExtended.h"

namespace pelnix::check {
namespace {

// One side's outcome: the result bits (an extended value as its sign and
// exponent word and significand; other types in `low`) and the flags.
struct Outcome {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    unsigned flags = 0;
    // Compares bit patterns, not numbers: +0 and -0 differ, and two NaNs match only when their
    // payloads do.
    bool operator==(const Outcome&) const = default;
};

Outcome Of(SoftExtended x, unsigned flags) { return {x.SignExponent(), x.Significand(), flags}; }
Outcome Of(NativeResult r) { return Of(FromNative(r.value), r.flags); }
// The bits are kept rather than the value, since a NaN compared as a double would differ even from
// itself.
Outcome OfDouble(double d, unsigned flags) { return {0, std::bit_cast<std::uint64_t>(d), flags}; }

// Sign and exponent word, then significand: 1.0 reads 3FFF:8000000000000000.
std::string Hex(SoftExtended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.SignExponent(), x.Significand());
    return text;
}

// The flags use the x87 bit order that Run counts by, from invalid in bit 0 to inexact in bit 5,
// so "flags 30" is underflow (10) together with inexact (20).
std::string Describe(const Outcome& o) {
    char text[64];
    std::snprintf(text, sizeof text, "%04" PRIX64 ":%016" PRIX64 " flags %02X", o.high, o.low, o.flags);
    return text;
}

// The operands of one trial, kept as numbers: their text is made only for
// a trial that differs.
struct Inputs {
    SoftExtended a;
    SoftExtended b;
    // Holds whatever is not an extended operand: an integer, a scale count, the bits of a double
    // or a binary exponent. Only the describe function paired with the draw in Run's table knows
    // which.
    std::int64_t integer = 0;
};

struct Trial {
    Inputs inputs;
    Outcome soft;
    Outcome native;
};

// Draws two operands and applies the same operator on both sides. Any character other than +, -
// and * means division, in both switches alike.
template <char Operation>
Trial Binary(OperandSource& source) {
    const SoftExtended a = source.Value();
    const SoftExtended b = source.Partner(a, Operation);
    SoftExtended r;
    NativeResult n{};
    // Only the operation itself runs inside the lambda; drawing operands and converting them stay
    // outside, so that their flags cannot mix with those under test.
    const unsigned flags = SoftFlagsRaisedBy([&] {
        switch (Operation) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        default: r = a / b; break;
        }
    });
    switch (Operation) {
    case '+': n = NativeAdd(ToNative(a), ToNative(b)); break;
    case '-': n = NativeSubtract(ToNative(a), ToNative(b)); break;
    case '*': n = NativeMultiply(ToNative(a), ToNative(b)); break;
    default: n = NativeDivide(ToNative(a), ToNative(b)); break;
    }
    return {{a, b}, Of(r, flags), Of(n)};
}

enum class Relation { Equal, Less, LessOrEqual };

// Half the pairs compare a value with a near neighbour or itself.
template <Relation R>
Trial Comparison(OperandSource& source) {
    const SoftExtended a = source.Value();
    SoftExtended b = source.Partner(a, '+');
    // Replaces some partners by a itself or its negation, because equality would hardly come up
    // among independent draws. When a is zero this also pits +0 against -0, which must compare
    // equal.
    if (source.OneIn(4)) b = source.OneIn(2) ? a : -a;
    const long double x = ToNative(a);
    const long double y = ToNative(b);
    bool soft = false;
    const unsigned flags = SoftFlagsRaisedBy([&] {
        soft = R == Relation::Equal ? a == b : R == Relation::Less ? a < b : a <= b;
    });
    const bool native = R == Relation::Equal ? x == y : R == Relation::Less ? x < y : x <= y;
    // The flags need calls of their own, as the plain comparison above yields only a bool.
    // Equality is a quiet comparison, which raises no invalid flag for a quiet NaN, whereas < and
    // <= do raise it.
    const unsigned nativeFlags =
        R == Relation::Equal ? NativeQuietCompareFlags(x, y) : NativeOrderedCompareFlags(x, y);
    return {{a, b}, {0, soft, flags}, {0, native, nativeFlags}};
}

// Each 64-bit integer fits the 64-bit significand exactly, so a difference here points to
// normalization, sign or a stray flag rather than to rounding.
Trial FromInt64Trial(OperandSource& source) {
    const std::int64_t i = source.Int64();
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = SoftExtended::FromInt64(i); });
    return {{{}, {}, i}, Of(r, flags), Of(NativeFromInt64(i))};
}

// The integer is compared as raw bits, so the result for a value that int64 cannot hold must match
// the x87's as well, not just its flags.
Trial TruncToInt64Trial(OperandSource& source) {
    const SoftExtended x = source.Value();
    std::int64_t r = 0;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = TruncToInt64(x); });
    unsigned nativeFlags = 0;
    const std::int64_t n = NativeTruncToInt64(ToNative(x), nativeFlags);
    return {{x, {}}, {0, std::uint64_t(r), flags}, {0, std::uint64_t(n), nativeFlags}};
}

// Reinterprets a signed draw, so negative ones cover the upper half of the range: -1 becomes 2^64
// - 1. UnsignedText undoes the cast for printing.
Trial FromUInt64Trial(OperandSource& source) {
    const auto u = static_cast<std::uint64_t>(source.Int64());
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = SoftExtended::FromUInt64(u); });
    return {{{}, {}, static_cast<std::int64_t>(u)}, Of(r, flags), Of(NativeFromUInt64(u))};
}

// Two soft functions face one native function that takes the rounding mode: 2.7 gives 2 with Trunc
// and 3 with RoundToIntegral.
template <bool ToNearest>
Trial ToIntegralTrial(OperandSource& source) {
    const SoftExtended x = source.Value();
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = ToNearest ? RoundToIntegral(x) : Trunc(x); });
    return {{x, {}}, Of(r, flags), Of(NativeRoundToIntegral(ToNative(x), ToNearest))};
}

// The count is drawn with x in view and kept in the integer field, where ScaleText finds it.
Trial ScaleBTrial(OperandSource& source) {
    const SoftExtended x = source.Value();
    const int n = source.Scale(x);
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = ScaleB(x, n); });
    return {{x, {}, n}, Of(r, flags), Of(NativeScaleB(ToNative(x), n))};
}

// Narrowing from 64 to 53 significant bits has to round: 1 + 2^-60 becomes 1.0 and raises inexact.
// The native flags come back through a parameter because the result is a double, not a
// NativeResult.
Trial ToDoubleTrial(OperandSource& source) {
    const SoftExtended x = source.Value();
    double r = 0;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = ToDouble(x); });
    unsigned nativeFlags = 0;
    const double n = NativeToDouble(ToNative(x), nativeFlags);
    return {{x, {}}, OfDouble(r, flags), OfDouble(n, nativeFlags)};
}

// The input is kept as its bit pattern in the integer field, so a report shows it exactly, NaN
// payload included.
Trial FromDoubleTrial(OperandSource& source) {
    const double d = source.Double();
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = SoftExtended(d); });
    return {{{}, {}, std::bit_cast<std::int64_t>(d)}, Of(r, flags), Of(NativeFromDouble(d))};
}

// The native side rounds the product of two exact factors once, which is
// the same value as the 128-bit significand product scaled by the sum of
// their exponents. The factors are kept as the trial's operands.
Trial FromPartsTrial(OperandSource& source) {
    constexpr int Bias = ExtendedExponentBias;
    const bool negative = source.OneIn(2);
    const std::uint64_t p = source.ShortSignificand(1 + int(source.Below(64)));
    // A significand of 2^63 stands for exactly 1.0, so the product keeps the bits of p and needs
    // no rounding in the normal range.
    const std::uint64_t q = source.OneIn(4) ? 1ull << 63 : source.ShortSignificand(1 + int(source.Below(64)));
    // Exponents from 1 to 0x7FFE keep the factor a normal number, as 0 marks zeros and denormals
    // and 0x7FFF infinities and NaNs.
    int ep = 1 + int(source.Below(0x7FFE));
    if (source.OneIn(2)) ep = Bias + int(source.Below(200)) - 100;
    // The product's exponent near the thresholds half of the time.
    int eq = 1 + int(source.Below(0x7FFE));
    if (source.OneIn(2)) {
        // Aims at a biased exponent of 0x7FFD to 0x7FFF, around overflow, or of 2 down to -67,
        // through the denormals to below the smallest of them. Solving ep + eq - Bias = target
        // gives eq: for ep = 16393 and target 32767 it is 32757, and the product is at least
        // 2^16384, which overflows. The clamp keeps this factor normal too.
        const int target = source.OneIn(2) ? 0x7FFF - int(source.Below(3)) : 2 - int(source.Below(70));
        eq = std::clamp(target - ep + Bias, 1, 0x7FFE);
    }
    // Each significand is an integer 2^63 times its value, hence 63 off each exponent. With both
    // factors 1.0 this gives -126, and 2^126 * 2^-126 = 1.
    const int binaryExponent = (ep - Bias - 63) + (eq - Bias - 63);
    // The cast must come before the multiplication, or the product would wrap at 64 bits.
    const unsigned __int128 significand = static_cast<unsigned __int128>(p) * q;
    SoftExtended r;
    const unsigned flags = SoftFlagsRaisedBy([&] { r = SoftExtended::FromParts(negative, binaryExponent, significand); });
    // Only this factor carries the sign, so the native product is negative exactly when the soft
    // input is.
    const SoftExtended a = SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | ep), p);
    const SoftExtended b = SoftExtended::FromBits(static_cast<std::uint16_t>(eq), q);
    return {{a, b, binaryExponent}, Of(r, flags), Of(NativeMultiply(ToNative(a), ToNative(b)))};
}

// The describe functions share one signature to fit the table in Run; those that have no use for
// the name leave it unnamed.
std::string BinaryText(const char* name, const Inputs& in) { return Hex(in.a) + " " + name + " " + Hex(in.b); }
std::string ValueText(const char*, const Inputs& in) { return Hex(in.a); }
std::string IntegerText(const char*, const Inputs& in) { return std::to_string(in.integer); }
std::string UnsignedText(const char*, const Inputs& in) { return std::to_string(static_cast<std::uint64_t>(in.integer)); }
std::string ScaleText(const char*, const Inputs& in) { return Hex(in.a) + " scaled by " + std::to_string(in.integer); }
std::string DoubleText(const char*, const Inputs& in) {
    char text[32];
    std::snprintf(text, sizeof text, "double %016" PRIX64, static_cast<std::uint64_t>(in.integer));
    return text;
}
std::string PartsText(const char*, const Inputs& in) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%016" PRIX64 "*%016" PRIX64 " * 2^%" PRId64, SignBit(in.a) ? "-" : "",
                  in.a.Significand(), in.b.Significand(), in.integer);
    return text;
}

// One row of the table in Run: draw makes a trial and runs both sides, and describe is called only
// for a trial that gets printed.
struct Operation {
    const char* name;
    Trial (*draw)(OperandSource&);
    std::string (*describe)(const char* name, const Inputs&);
};

// Whether name is in the comma-separated list; an empty list selects all.
bool Selected(std::string_view list, std::string_view name) {
    if (list.empty()) return true;
    for (;;) {
        // For the last name find returns npos and substr then takes all that is left, so the
        // comparison has to come before the npos test. With "+,Trunc" the first pass checks "+"
        // and the second "Trunc".
        const auto comma = list.find(',');
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) return false;
        list.remove_prefix(comma + 1);
    }
}

int Run(std::uint64_t pairs, std::uint64_t seed, std::string_view only) {
    const Operation operations[] = {
        {"+", Binary<'+'>, BinaryText},
        {"-", Binary<'-'>, BinaryText},
        {"*", Binary<'*'>, BinaryText},
        {"/", Binary<'/'>, BinaryText},
        {"==", Comparison<Relation::Equal>, BinaryText},
        {"<", Comparison<Relation::Less>, BinaryText},
        {"<=", Comparison<Relation::LessOrEqual>, BinaryText},
        {"FromInt64", FromInt64Trial, IntegerText},
        {"TruncToInt64", TruncToInt64Trial, ValueText},
        {"FromUInt64", FromUInt64Trial, UnsignedText},
        {"Trunc", ToIntegralTrial<false>, ValueText},
        {"RoundToIntegral", ToIntegralTrial<true>, ValueText},
        {"ScaleB", ScaleBTrial, ScaleText},
        {"ToDouble", ToDoubleTrial, ValueText},
        {"FromDouble", FromDoubleTrial, DoubleText},
        {"FromParts", FromPartsTrial, PartsText},
    };
    // Further differences are still counted, just not printed.
    constexpr int ShownPerOperation = 5;
    std::printf("seed %" PRIu64 ", %" PRIu64 " pairs per operation, flags compared: invalid denormal "
                "zero-divide overflow underflow inexact\n",
                seed, pairs);
    std::uint64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Operation& operation : operations) {
        if (!Selected(only, operation.name)) continue;
        // Mixing in the name gives each operation its own sequence, independent of which others
        // are selected. A difference found in a full run thus comes up again with the same seed
        // and only that operation listed.
        OperandSource source(seed ^ std::hash<std::string>{}(operation.name));
        std::uint64_t differences = 0;
        std::uint64_t raised[6] = {};  // how often the x87 raised each flag: what the draw reached
        const auto opStart = std::chrono::steady_clock::now();
        for (std::uint64_t i = 0; i < pairs; ++i) {
            const Trial trial = operation.draw(source);
            for (int flag = 0; flag < 6; ++flag) raised[flag] += (trial.native.flags >> flag) & 1;
            if (trial.soft == trial.native) continue;
            if (++differences <= ShownPerOperation) {
                std::printf("  %s: %s\n    soft   %s\n    native %s\n", operation.name,
                            operation.describe(operation.name, trial.inputs).c_str(),
                            Describe(trial.soft).c_str(), Describe(trial.native).c_str());
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opStart).count();
        std::printf("%-15s %12" PRIu64 " pairs %10" PRIu64 " differences %8.1f s   raised IE %" PRIu64
                    " DE %" PRIu64 " ZE %" PRIu64 " OE %" PRIu64 " UE %" PRIu64 " PE %" PRIu64 "\n",
                    operation.name, pairs, differences, seconds, raised[0], raised[1], raised[2], raised[3],
                    raised[4], raised[5]);
        // Makes each operation's line appear as soon as it is done, even when the output goes to a
        // pipe or a file.
        std::fflush(stdout);
        total += differences;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %" PRIu64 " differences in %.1f s\n", total == 0 ? "PASS" : "FAIL", total, seconds);
    return total == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pelnix::check

int main(int argc, char** argv) {
    const std::uint64_t pairs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    // Without a seed the clock supplies one; Run prints it first, so that the run can be repeated.
    const std::uint64_t seed =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10)
                 : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return pelnix::check::Run(pairs, seed, argc > 3 ? argv[3] : "");
}
