/*
 * Takes the decimal separator from the C library's locale, which must be set before localeconv is
 * asked.
 */
#include "LocaleSeparator.h"

#include <clocale>

namespace pelnix::cli {

char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    return UsableSeparator(point ? point : "");
}

}  // namespace pelnix::cli
