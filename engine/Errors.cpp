/*
 * Fills message patterns and finishes error box texts, working on copies.
 */
#include "Errors.h"

namespace pelnix {

std::string FormatMessage(std::string_view pattern, std::string_view arg) {
    std::string result(pattern);
    std::size_t place = result.find("%s");
    if (place == std::string::npos) place = result.find("%d");
    // Replaced once, so a "%s" inside arg stays literal.
    if (place != std::string::npos) result.replace(place, 2, arg);
    return result;
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Where char is signed, uncast UTF-8 bytes would be negative and get no ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace pelnix
