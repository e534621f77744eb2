// libFuzzer target over the Calculate path. The input's first line is the
// expression; each further line is a list line, a function line when it
// holds "(" and a variable line otherwise. A fuzz input keeps at most two
// function lines of 64 bytes, so that legitimately exponential call trees
// (each body calling the next function many times) stay small enough to
// tell a hang from honest work.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine.h"

namespace {

constexpr std::size_t MaxListLine = 64;
constexpr std::size_t MaxVariableLines = 4;
constexpr std::size_t MaxFunctionLines = 2;

struct TFuzzInput {
    std::string Expression;
    std::vector<std::string> Variables;
    std::vector<std::string> Functions;
};

TFuzzInput Split(std::string_view data) {
    TFuzzInput input;
    std::size_t end = data.find('\n');
    input.Expression = data.substr(0, end);
    while (end != std::string_view::npos) {
        const std::size_t start = end + 1;
        end = data.find('\n', start);
        const std::string_view line = data.substr(start, end == std::string_view::npos ? end : end - start);
        const bool isFunction = line.find('(') != std::string_view::npos;
        std::vector<std::string>& lines = isFunction ? input.Functions : input.Variables;
        if (lines.size() < (isFunction ? MaxFunctionLines : MaxVariableLines)) {
            lines.emplace_back(line.substr(0, MaxListLine));
        }
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pelnix::TEngineSession engine;
    const TFuzzInput input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    pelnix::SetRandomSeed(1);
    try {
        pelnix::Calculate(input.Variables, input.Functions, input.Expression);
    } catch (const pelnix::Exception&) {
        // Errors are the expected outcome for most random text.
    }
    return 0;
}
