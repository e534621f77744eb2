#include "FloatEnvironment.h"

namespace pelnix {

namespace {

// Status flags and rounding field of the x87 unit; the same bit values as
// the FE_ constants of <cfenv> there.
constexpr std::uint16_t X87FlagBits = 0x3F;  // invalid, denormal, zero divide, overflow, underflow, inexact
constexpr std::uint16_t X87RoundingBits = 0x0C00;
constexpr std::uint16_t X87PrecisionBits = 0x0300;
constexpr std::uint16_t X87MaskBits = 0x3F;  // a set bit masks its exception
// 64-bit precision (both precision bits set), rounding to nearest (no
// rounding bit set) and every exception masked.
constexpr std::uint16_t X87CalculationControl = X87PrecisionBits | X87MaskBits;
constexpr std::uint16_t X87CalculationFields = X87PrecisionBits | X87RoundingBits | X87MaskBits;
// The six exception masks of the SSE unit, which computes the doubles.
constexpr std::uint32_t SseMaskBits = 0x1F80;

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
    // The flags before the control word: a control word that unmasks an
    // exception whose flag a calculation left set would make the next x87
    // instruction trap.
    if (now.X87Flags != state.X87Flags) RestoreX87Flags(state.X87Flags);
    if (now.X87Control != state.X87Control) asm volatile("fldcw %0" : : "m"(state.X87Control));
}

bool RoundsToNearest() {
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return (control & X87RoundingBits) == 0;
}

void SetCalculationControl(const TFloatState& found) {
    if ((found.X87Control & X87CalculationFields) != X87CalculationControl) {
        const std::uint16_t control =
            static_cast<std::uint16_t>((found.X87Control & ~X87CalculationFields) | X87CalculationControl);
        asm volatile("fldcw %0" : : "m"(control));
    }
    if ((found.Mxcsr & SseMaskBits) != SseMaskBits) {
        const std::uint32_t mxcsr = found.Mxcsr | SseMaskBits;
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
    }
}

}  // namespace pelnix
