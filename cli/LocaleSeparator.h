// The decimal separator of the user's locale, for numbers read and written
// without --decimal-separator.
#pragma once

#include <string_view>

namespace pelnix::cli {

// On Linux the C library's locale from the environment (LC_ALL, LC_NUMERIC,
// LANG); on Windows the user's regional settings.
char LocaleDecimalSeparator();

// The window's rule: the separator when it is a single ASCII character, "."
// otherwise.
inline char UsableSeparator(std::string_view separator) {
    const bool single = separator.size() == 1 && static_cast<unsigned char>(separator[0]) < 128;
    return single ? separator[0] : '.';
}

}  // namespace pelnix::cli
