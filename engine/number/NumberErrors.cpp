#include "NumberErrors.h"

namespace pelnix {

std::string FormatMessage(std::string_view pattern, std::string_view arg) {
    std::size_t place = pattern.find("%s");
    if (place == std::string_view::npos) place = pattern.find("%d");
    if (place == std::string_view::npos) return std::string(pattern);
    // Put together from the pieces rather than replaced in place: the result
    // is built once, at its size, and never overlaps the argument.
    std::string result;
    result.reserve(pattern.size() - 2 + arg.size());
    result.append(pattern.substr(0, place)).append(arg).append(pattern.substr(place + 2));
    return result;
}

}  // namespace pelnix
