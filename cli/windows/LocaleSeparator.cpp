#include "LocaleSeparator.h"

#include <windows.h>

#include "WideText.h"

namespace pelnix::cli {

// The user's regional settings, as the window reads them too; the C
// library's locale plays no part on Windows.
char LocaleDecimalSeparator() {
    wchar_t separator[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, LOCALE_NAME_MAX_LENGTH) == 0) return '.';
    return UsableSeparator(Narrowed(separator));
}

}  // namespace pelnix::cli
