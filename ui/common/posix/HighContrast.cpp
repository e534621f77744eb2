/*
 * Answers false on every call; no system setting is read here.
 */
#include "common/HighContrast.h"

bool SystemHighContrast() { return false; }
