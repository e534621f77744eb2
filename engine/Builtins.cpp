#include "Builtins.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "FlatEvaluation.h"
#include "FloatingPoint.h"
#include "Random.h"

namespace pelnix {

namespace {

using Builtin = long double (*)(long double);

// The transcendental functions hand a NaN argument straight back; any other
// NaN or infinity they produce is a processor fault.
long double Checked(long double result, long double x) {
    return CheckedResult(result, std::isnan(x));
}

long double FromInt(std::int64_t k) { return static_cast<long double>(k); }

// The extended sine, cosine and tangent reduce every finite argument exactly, so large
// arguments give their true values rather than 0 or a fault.
long double Sin(long double x) { return Checked(std::sin(x), x); }
long double Cos(long double x) { return Checked(std::cos(x), x); }
long double Tg(long double x) { return Checked(std::tan(x), x); }

long double Ctg(long double x) {
    if (x == 0) RaiseZeroDivide();
    return Checked(1.0L / std::tan(x), x);
}

long double Ln(long double x) {
    if (x == 0) RaiseZeroDivide();
    if (x < 0) RaiseInvalidOp();
    return Checked(std::log(x), x);
}

// Overflow is a fault; a result too small for the range becomes a denormal or 0.
long double Exp(long double x) { return Checked(std::exp(x), x); }

long double Trunc(long double x) { return FromInt(TruncToInt64(x)); }

long double Frac(long double x) {
    if (std::isnan(x)) return x;
    return Checked(std::copysign(x - std::trunc(x), x), x);
}

long double Round(long double x) { return FromInt(RoundToInt64(x)); }

// Ceiling and floor of the int64 cut, computed in extended, where K + 1 and
// K - 1 are exact for every int64 K (2^63 and -2^63 - 1 included).
long double Ceil(long double x) {
    const std::int64_t k = TruncToInt64(x);
    return x > FromInt(k) ? FromInt(k) + 1.0L : FromInt(k);
}

long double Floor(long double x) {
    const std::int64_t k = TruncToInt64(x);
    return x < FromInt(k) ? FromInt(k) - 1.0L : FromInt(k);
}

long double Abs(long double x) { return std::fabs(x); }

long double Sgn(long double x) { return Sign(x); }

long double Random(long double x) {
    return NextRandom(static_cast<std::uint32_t>(TruncToInt64(x)));
}

long double Not(long double x) { return FromInt(~TruncToInt64(x)); }

struct NamedBuiltin {
    std::string_view Name;
    Builtin Function;
};

constexpr std::array<NamedBuiltin, 15> Builtins{{
    {"sin", Sin},     {"cos", Cos},     {"tg", Tg},       {"ctg", Ctg},   {"ln", Ln},
    {"exp", Exp},     {"trunc", Trunc}, {"frac", Frac},   {"round", Round},
    {"ceil", Ceil},   {"floor", Floor}, {"abs", Abs},     {"sgn", Sgn},
    {"random", Random}, {"not", Not},
}};

Builtin FindBuiltin(std::string_view name) {
    for (const NamedBuiltin& builtin : Builtins) {
        if (builtin.Name == name) return builtin.Function;
    }
    return nullptr;
}

}  // namespace

bool IsBuiltinFunction(std::string_view name) { return FindBuiltin(name) != nullptr; }

std::vector<std::string_view> BuiltinFunctionNames() {
    std::vector<std::string_view> names;
    for (const NamedBuiltin& builtin : Builtins) names.push_back(builtin.Name);
    return names;
}

long double CallBuiltinFunction(std::string_view name, long double x) {
    const Builtin function = FindBuiltin(name);
    return function ? function(x) : NoValue();
}

}  // namespace pelnix
