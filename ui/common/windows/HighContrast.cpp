/*
 * Reads the High Contrast setting through SystemParametersInfoW; a failed call counts as off.
 */
#include "common/HighContrast.h"

#include <windows.h>

bool SystemHighContrast() {
    HIGHCONTRASTW state{};
    state.cbSize = sizeof state;
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof state, &state, 0)) return false;
    return (state.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
