#include "FloatingPoint.h"

#include <cmath>
#include <cstring>

#include "Errors.h"

namespace pelnix {

namespace {

// The int64 range as extended values; both limits are exact powers of two.
constexpr long double Int64Low = -0x1p63L;
constexpr long double Int64High = 0x1p63L;  // first value above the range

std::int64_t ToInt64InRange(long double integral) {
    if (!(integral >= Int64Low && integral < Int64High)) RaiseInvalidOp();
    return static_cast<std::int64_t>(integral);
}

}  // namespace

long double NoValue() {
    // Written byte for byte: negating a quiet NaN is not guaranteed to give
    // exactly the pattern that marks a missing value.
    static constexpr unsigned char bytes[10] = {0x00, 0x00, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0xC0, 0xFF, 0xFF};
    long double value = 0.0L;
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

void RaiseInvalidOp() { throw EInvalidOp(msg::InvalidOp); }
void RaiseZeroDivide() { throw EZeroDivide(msg::ZeroDivide); }
void RaiseOverflow() { throw EOverflow(msg::Overflow); }
void RaiseDivByZero() { throw EDivByZero(msg::DivByZero); }

long double CheckedResult(long double result, bool operandsHadNaN) {
    if (std::isinf(result)) RaiseOverflow();
    if (std::isnan(result) && !operandsHadNaN) RaiseInvalidOp();
    return result;
}

std::int64_t TruncToInt64(long double x) {
    // NaN fails the range test inside ToInt64InRange as well.
    return ToInt64InRange(std::trunc(x));
}

std::int64_t RoundToInt64(long double x) {
    if (std::isnan(x) || std::isinf(x)) RaiseInvalidOp();
    // Decided by hand so that the current rounding mode plays no part.
    const long double whole = std::trunc(x);
    const long double fraction = std::fabs(x - whole);  // exact
    long double rounded = whole;
    const long double away = whole + (x < 0 ? -1.0L : 1.0L);
    if (fraction > 0.5L) {
        rounded = away;
    } else if (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L) {
        rounded = away;
    }
    return ToInt64InRange(rounded);
}

TFloatEnvGuard::TFloatEnvGuard() { std::fegetenv(&saved_); }

TFloatEnvGuard::~TFloatEnvGuard() { std::fesetenv(&saved_); }

}  // namespace pelnix
