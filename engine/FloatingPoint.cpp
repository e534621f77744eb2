#include "FloatingPoint.h"

#include <cmath>
#include <cstring>

#include "Errors.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "The engine computes in the x87 extended type of x86."
#endif

namespace pelnix {

namespace {

// The int64 range as extended values; both limits are exact powers of two.
constexpr long double Int64Low = -0x1p63L;
constexpr long double Int64High = 0x1p63L;  // first value above the range

std::int64_t ToInt64InRange(long double integral) {
    if (!(integral >= Int64Low && integral < Int64High)) RaiseInvalidOp();
    return static_cast<std::int64_t>(integral);
}

// Status flags and rounding field of the x87 unit; the same bit values as
// the FE_ constants of <cfenv> there.
constexpr std::uint16_t X87FlagBits = 0x3F;  // invalid, denormal, zero divide, overflow, underflow, inexact
constexpr std::uint16_t X87RoundingBits = 0x0C00;

// The x87 unit has no instruction that loads the status word alone: clearing
// every flag is one instruction, anything else goes through the saved
// environment, which also holds the control word as it is.
void RestoreX87Flags(std::uint16_t flags) {
    if (flags == 0) {
        asm volatile("fnclex");
        return;
    }
    struct {
        std::uint16_t control, unused1, status, unused2;
        std::uint32_t rest[5];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment));
    environment.status = static_cast<std::uint16_t>((environment.status & ~X87FlagBits) | flags);
    asm volatile("fldenv %0" : : "m"(environment));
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

TFloatState ReadFloatState() {
    TFloatState state{};
    std::uint16_t status = 0;
    asm volatile("fnstcw %0" : "=m"(state.X87Control));
    asm volatile("fnstsw %0" : "=m"(status));
    asm volatile("stmxcsr %0" : "=m"(state.Mxcsr));
    state.X87Flags = static_cast<std::uint16_t>(status & X87FlagBits);
    return state;
}

void RestoreFloatState(const TFloatState& state) {
    const TFloatState now = ReadFloatState();
    if (now.Mxcsr != state.Mxcsr) asm volatile("ldmxcsr %0" : : "m"(state.Mxcsr));
    if (now.X87Control != state.X87Control) asm volatile("fldcw %0" : : "m"(state.X87Control));
    if (now.X87Flags != state.X87Flags) RestoreX87Flags(state.X87Flags);
}

bool RoundsToNearest() {
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return (control & X87RoundingBits) == 0;
}

}  // namespace pelnix
