// libFuzzer target over the Calculate path with the long shapes (the input:
// CalculateInput.h): 400 parameters bound at each of 256 nested
// calls, chains that run twenty thousand steps, sums of 30000 terms. An
// input may take a second here, so this target runs on its own, not in the
// shared short run.
#include <cstddef>
#include <cstdint>

#include "CalculateInput.h"

namespace {

constexpr pelnix::fuzz::TShapeLimits Limits{.ChainLength = 40, .ChainCalls = 4, .Parameters = 400, .Terms = 30000, .Steps = 20000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pelnix::fuzz::CalculateInput(data, size, Limits);
    return 0;
}
