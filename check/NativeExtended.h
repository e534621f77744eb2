// The reference side of the differential check: each operation done by the
// x87 itself, with its status flags cleared just before the instruction and
// read just after it, inside one asm statement so that nothing the compiler
// schedules can slip in between. Operands are long double, which is the x87
// type on x86 with GCC and Clang; the x87 runs at its default 64-bit
// precision and rounding to nearest.
#pragma once

#include <cstdint>

#include "SoftExtended.h"
#include "native/ExtendedType.h"

namespace pelnix::check {

struct NativeResult {
    long double value;
    unsigned flags;  // the six exception bits of the status word
};

inline long double ToNative(SoftExtended x) { return ExtendedFromBits(x.SignExponent(), x.Significand()); }
inline SoftExtended FromNative(long double d) { return SoftExtended::FromBits(SignExponentOf(d), SignificandOf(d)); }

constexpr unsigned X87FlagBits = 0x3F;

// a op b with a in st(0): the forms with st(0) as destination compute
// st(0) op st(1) in the written order.
#define PELNIX_NATIVE_BINARY(name, instruction)                                        \
    inline NativeResult name(long double a, long double b) {                          \
        long double r;                                                                 \
        std::uint16_t status;                                                          \
        asm volatile("fnclex\n\t" instruction " %%st(1), %%st\n\tfnstsw %1"          \
                     : "=t"(r), "=m"(status)                                           \
                     : "0"(a), "u"(b));                                                \
        return {r, status & X87FlagBits};                                              \
    }
PELNIX_NATIVE_BINARY(NativeAdd, "fadd")
PELNIX_NATIVE_BINARY(NativeSubtract, "fsub")
PELNIX_NATIVE_BINARY(NativeMultiply, "fmul")
PELNIX_NATIVE_BINARY(NativeDivide, "fdiv")
#undef PELNIX_NATIVE_BINARY

// The flags of a comparison: fucomi is the quiet compare that compilers emit
// for == and !=, fcomi the ordered one they emit for < <= > >=.
inline unsigned NativeQuietCompareFlags(long double a, long double b) {
    std::uint16_t status;
    asm volatile("fnclex\n\tfucomi %%st(1), %%st\n\tfnstsw %0" : "=m"(status) : "t"(a), "u"(b) : "cc");
    return status & X87FlagBits;
}
inline unsigned NativeOrderedCompareFlags(long double a, long double b) {
    std::uint16_t status;
    asm volatile("fnclex\n\tfcomi %%st(1), %%st\n\tfnstsw %0" : "=m"(status) : "t"(a), "u"(b) : "cc");
    return status & X87FlagBits;
}

inline NativeResult NativeFromInt64(std::int64_t i) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfildll %2\n\tfnstsw %1" : "=t"(r), "=m"(status) : "m"(i));
    return {r, status & X87FlagBits};
}

inline NativeResult NativeFromDouble(double d) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldl %2\n\tfnstsw %1" : "=t"(r), "=m"(status) : "m"(d));
    return {r, status & X87FlagBits};
}

// fisttp: the store that always truncates.
inline std::int64_t NativeTruncToInt64(long double x, unsigned& flags) {
    std::int64_t r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfisttpll %0\n\tfnstsw %1" : "=m"(r), "=m"(status) : "t"(x) : "st");
    flags = status & X87FlagBits;
    return r;
}

inline double NativeToDouble(long double x, unsigned& flags) {
    double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfstpl %0\n\tfnstsw %1" : "=m"(r), "=m"(status) : "t"(x) : "st");
    flags = status & X87FlagBits;
    return r;
}

// frndint with the rounding control set to chop (toward zero) or to nearest.
inline NativeResult NativeRoundToIntegral(long double x, bool toNearest) {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    const std::uint16_t rounding = static_cast<std::uint16_t>((control & ~0x0C00) | (toNearest ? 0 : 0x0C00));
    long double r;
    std::uint16_t status;
    asm volatile("fldcw %3\n\tfnclex\n\tfrndint\n\tfnstsw %1\n\tfldcw %4"
                 : "=t"(r), "=m"(status)
                 : "0"(x), "m"(rounding), "m"(control));
    return {r, status & X87FlagBits};
}

// The compiler's own conversion (fild, and an exact correction above 2^63).
inline NativeResult NativeFromUInt64(std::uint64_t u) {
    asm volatile("fnclex" ::: "memory");
    const volatile std::uint64_t operand = u;
    const long double r = operand;
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status) : "m"(r) : "memory");
    return {r, status & X87FlagBits};
}

inline NativeResult NativeScaleB(long double x, int n) {
    const long double scale = n;  // exact
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfscale\n\tfnstsw %1" : "=t"(r), "=m"(status) : "0"(x), "u"(scale));
    return {r, status & X87FlagBits};
}

}  // namespace pelnix::check
