// libFuzzer target over the Calculate path (the input: CalculateInput.h),
// with every shape small enough that an input costs a few milliseconds at
// most, so that thousands run each second. The long shapes are the heavy
// target's.
#include <cstddef>
#include <cstdint>

#include "CalculateInput.h"

namespace {

// Enough steps for a call that runs into the limit of nested calls (two a
// level), and parameters enough for every path of the parameter lists: each
// of them is bound again at every level of a runaway call.
constexpr pelnix::fuzz::TShapeLimits Limits{.ChainLength = 40, .ChainCalls = 4, .Parameters = 8, .Terms = 5000, .Steps = 1000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pelnix::fuzz::CalculateInput(data, size, Limits);
    return 0;
}
