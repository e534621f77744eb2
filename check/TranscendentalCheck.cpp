// Runs arguments through the engine's own transcendental functions and
// through libquadmath's binary128 ones (113 bits: a reference far more
// precise than the extended result), and reports per function the largest
// error in units in the last place of the extended result and the share of
// results that are the correctly rounded ones.
//
//   transcendental-check [ARGUMENTS_PER_FUNCTION] [SEED] [FUNCTION,...]
//
// Within 2^-45 units of a halfway point binary128 cannot tell which neighbour
// is the nearer; such results are counted apart. The exit status is 1 when
// some error reaches one unit in the last place.
#include <quadmath.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "Extended.h"
#include "OperandSource.h"
#include "SoftExtended.h"
#include "Transcendental.h"
#include "TranscendentalArguments.h"

namespace pelnix::check {
namespace {

constexpr int Bias = ExtendedExponentBias;

__float128 Wide(Extended x) {
    const int field = SignExponentOf(x) & 0x7FFF;
    const __float128 magnitude =
        field == 0x7FFF ? ((SignificandOf(x) << 1) != 0 ? nanq("") : HUGE_VALQ)
                        : ldexpq(static_cast<__float128>(SignificandOf(x)), (field == 0 ? 1 : field) - Bias - 63);
    return (SignExponentOf(x) & 0x8000) != 0 ? -magnitude : magnitude;
}

// The reference rounded once to the extended format.
Extended Rounded(__float128 w) {
    if (isnanq(w)) return RealIndefinite;
    const bool negative = signbitq(w) != 0;
    if (isinfq(w)) return negative ? NegativeInfinity : PositiveInfinity;
    if (w == 0) return ExtendedFromBits(negative ? 0x8000 : 0, 0);
    int exponent = 0;
    const __float128 fraction = frexpq(fabsq(w), &exponent);
    const auto significand = static_cast<unsigned __int128>(ldexpq(fraction, 113));
    const SoftExtended r = SoftExtended::FromParts(negative, exponent - 113, significand);
    return ExtendedFromBits(r.SignExponent(), r.Significand());
}

// The unit in the last place of extended values of the reference's size.
__float128 UnitOf(__float128 reference) {
    const int exponent = ilogbq(reference);
    return ldexpq(1, std::max(exponent, 1 - Bias) - 63);
}

struct TFunction {
    const char* name;
    Extended (*engine)(Extended);
    __float128 (*reference)(__float128);
    TArgumentKind kind;
};

__float128 Cot(__float128 x) { return cosq(x) / sinq(x); }

const TFunction Functions[] = {
    {"sin", Sine, sinq, TArgumentKind::Trigonometric},
    {"cos", Cosine, cosq, TArgumentKind::Trigonometric},
    {"tg", Tangent, tanq, TArgumentKind::Trigonometric},
    {"ctg", Cotangent, Cot, TArgumentKind::Trigonometric},
    {"ln", NaturalLog, logq, TArgumentKind::Logarithm},
    {"log2", BinaryLog, log2q, TArgumentKind::Logarithm},
    {"exp", NaturalExp, expq, TArgumentKind::NaturalExponential},
    {"exp2", BinaryExp, exp2q, TArgumentKind::BinaryExponential},
};

std::string Hex(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, SignExponentOf(x), SignificandOf(x));
    return text;
}

bool SameBits(Extended a, Extended b) {
    return SignExponentOf(a) == SignExponentOf(b) && SignificandOf(a) == SignificandOf(b);
}

struct TTally {
    std::uint64_t count = 0;
    std::uint64_t correctlyRounded = 0;
    std::uint64_t undecided = 0;  // too near a halfway point for binary128 to tell
    double largestError = 0;
    Extended worstArgument{};
};

TTally CheckFunction(const TFunction& function, std::uint64_t arguments, std::uint64_t seed) {
    OperandSource source(seed ^ std::hash<std::string_view>{}(function.name));
    TTally tally;
    for (std::uint64_t i = 0; i < arguments; ++i) {
        const TArgument a = DrawArgument(source, function.kind);
        const Extended x = ExtendedFromBits(a.signExponent, a.significand);
        if (IsNaN(x) || (function.kind == TArgumentKind::Trigonometric && SignificandOf(x) == 0)) continue;
        const Extended result = function.engine(x);
        const __float128 reference = function.reference(Wide(x));
        ++tally.count;
        if (SameBits(result, Rounded(reference))) {
            ++tally.correctlyRounded;
            continue;
        }
        // Past the overflow threshold one side is infinite: no finite error.
        const double error = IsInf(result) || isinfq(reference)
                                 ? 1e9
                                 : static_cast<double>(fabsq(Wide(result) - reference) / UnitOf(reference));
        // 113 bits place the true value within 2^-49 units of the
        // reference: a result this near the halfway point may be the right one.
        if (error <= 0.5 + 0x1p-45) {
            ++tally.undecided;
            continue;
        }
        if (error > tally.largestError) {
            tally.largestError = error;
            tally.worstArgument = x;
        }
    }
    return tally;
}

// Whether name is one of the comma-separated list.
bool Listed(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

int Run(std::uint64_t arguments, std::uint64_t seed, std::string_view only) {
    std::printf("seed %" PRIu64 ", %" PRIu64 " arguments per function, against binary128\n", seed, arguments);
    bool failed = false;
    for (const TFunction& function : Functions) {
        if (!only.empty() && !Listed(only, function.name)) continue;
        const auto start = std::chrono::steady_clock::now();
        const TTally tally = CheckFunction(function, arguments, seed);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double share = tally.count ? 100.0 * double(tally.correctlyRounded) / double(tally.count) : 100.0;
        std::printf("%-5s %10" PRIu64 " arguments  largest error %.6f ulp  correctly rounded %.7f%%, "
                    "%" PRIu64 " too near halfway to tell  (%.1f s)",
                    function.name, tally.count, tally.largestError, share, tally.undecided, seconds);
        if (tally.largestError > 0) std::printf("  worst at %s", Hex(tally.worstArgument).c_str());
        std::printf("\n");
        std::fflush(stdout);
        if (tally.largestError >= 1) failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace pelnix::check

int main(int argc, char** argv) {
    const std::uint64_t arguments = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const std::uint64_t seed =
        argc > 2 && argv[2][0] != 0 ? std::strtoull(argv[2], nullptr, 10)
                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return pelnix::check::Run(arguments, seed, argc > 3 ? argv[3] : "");
}
