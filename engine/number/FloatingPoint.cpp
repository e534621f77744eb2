#include "FloatingPoint.h"

#include "NumberErrors.h"

namespace pelnix {

namespace {

// The int64 range as extended values; both limits are exact powers of two.
const Extended Int64Low = -0x1p63;
const Extended Int64High = 0x1p63;  // first value above the range

std::int64_t ToInt64InRange(Extended integral) {
    if (!(integral >= Int64Low && integral < Int64High)) RaiseInvalidOp();
    return TruncToInt64(integral);
}

}  // namespace

void RaiseInvalidOp() { throw EInvalidOp(msg::InvalidOp); }
void RaiseZeroDivide() { throw EZeroDivide(msg::ZeroDivide); }
void RaiseOverflow() { throw EOverflow(msg::Overflow); }
void RaiseDivByZero() { throw EDivByZero(msg::DivByZero); }

Extended CheckedResult(Extended result, bool operandsHadNaN) {
    if (IsInf(result)) RaiseOverflow();
    if (IsNaN(result) && !operandsHadNaN) RaiseInvalidOp();
    return result;
}

std::int64_t IntegerPart(Extended x) {
    // NaN fails the range test inside ToInt64InRange as well.
    return ToInt64InRange(Trunc(x));
}

std::int64_t RoundToInt64(Extended x) {
    if (IsNaN(x) || IsInf(x)) RaiseInvalidOp();
    // Decided by hand so that the current rounding mode plays no part.
    const Extended whole = Trunc(x);
    const Extended fraction = Fabs(x - whole);  // exact
    const Extended half = 0.5;
    Extended rounded = whole;
    const Extended away = whole + (x < 0 ? -1.0 : 1.0);
    if (fraction > half) {
        rounded = away;
    } else if (fraction == half && (TruncToInt64(whole) & 1) != 0) {  // |whole| < 2^62 here
        rounded = away;
    }
    return ToInt64InRange(rounded);
}

}  // namespace pelnix
