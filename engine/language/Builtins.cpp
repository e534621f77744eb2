#include "Builtins.h"

#include <array>
#include <cstdint>

#include "FlatEvaluation.h"
#include "FloatingPoint.h"
#include "Transcendental.h"

namespace pelnix {

namespace {

// Every built-in but random is a function of its argument alone.
using Builtin = Extended (*)(Extended);

// The transcendental functions hand a NaN argument straight back; any other
// NaN or infinity they produce is a processor fault.
Extended Checked(Extended result, Extended x) {
    return CheckedResult(result, IsNaN(x));
}

// The extended sine, cosine and tangent reduce every finite argument exactly, so large
// arguments give their true values rather than 0 or a fault.
Extended Sin(Extended x) { return Checked(Sine(x), x); }
Extended Cos(Extended x) { return Checked(Cosine(x), x); }
Extended Tg(Extended x) { return Checked(Tangent(x), x); }

Extended Ctg(Extended x) {
    if (x == 0) RaiseZeroDivide();
    return Checked(Cotangent(x), x);
}

Extended Ln(Extended x) {
    if (x == 0) RaiseZeroDivide();
    if (x < 0) RaiseInvalidOp();
    return Checked(NaturalLog(x), x);
}

// Overflow is a fault; a result too small for the range becomes a denormal or 0.
Extended Exp(Extended x) { return Checked(NaturalExp(x), x); }

Extended Truncate(Extended x) { return FromInt64(IntegerPart(x)); }

Extended Frac(Extended x) {
    if (IsNaN(x)) return x;
    return Checked(CopySign(x - Trunc(x), x), x);
}

Extended Round(Extended x) { return FromInt64(RoundToInt64(x)); }

// Ceiling and floor of the int64 cut, computed in extended, where K + 1 and
// K - 1 are exact for every int64 K (2^63 and -2^63 - 1 included).
Extended Ceil(Extended x) {
    const std::int64_t k = IntegerPart(x);
    return x > FromInt64(k) ? FromInt64(k) + 1.0 : FromInt64(k);
}

Extended Floor(Extended x) {
    const std::int64_t k = IntegerPart(x);
    return x < FromInt64(k) ? FromInt64(k) - 1.0 : FromInt64(k);
}

Extended Abs(Extended x) { return Fabs(x); }

Extended Sgn(Extended x) { return Sign(x); }

Extended Not(Extended x) { return FromInt64(~IntegerPart(x)); }

// random draws from the engine's generator: it has no function in the table.
constexpr std::string_view RandomName = "random";

struct NamedBuiltin {
    std::string_view Name;
    Builtin Function;
};

constexpr std::array<NamedBuiltin, 15> Builtins{{
    {"sin", Sin},     {"cos", Cos},     {"tg", Tg},       {"ctg", Ctg},   {"ln", Ln},
    {"exp", Exp},     {"trunc", Truncate}, {"frac", Frac},   {"round", Round},
    {"ceil", Ceil},   {"floor", Floor}, {"abs", Abs},     {"sgn", Sgn},
    {RandomName, nullptr}, {"not", Not},
}};

const NamedBuiltin* FindBuiltin(std::string_view name) {
    for (const NamedBuiltin& builtin : Builtins) {
        if (builtin.Name == name) return &builtin;
    }
    return nullptr;
}

Extended Random(Extended x, TRandomGenerator& random) {
    return random.Next(static_cast<std::uint32_t>(IntegerPart(x)));
}

}  // namespace

bool IsBuiltinFunction(std::string_view name) { return FindBuiltin(name) != nullptr; }

std::vector<std::string_view> BuiltinFunctionNames() {
    std::vector<std::string_view> names;
    for (const NamedBuiltin& builtin : Builtins) names.push_back(builtin.Name);
    return names;
}

Extended CallBuiltinFunction(std::string_view name, Extended x, TRandomGenerator& random) {
    const NamedBuiltin* builtin = FindBuiltin(name);
    if (builtin == nullptr) return NoValue();
    if (builtin->Name == RandomName) return Random(x, random);
    return builtin->Function(x);
}

}  // namespace pelnix
