// Whether the system asks every program to draw in its own colours only, as
// Windows does while a High Contrast theme is on. The desktops elsewhere have
// no such flag; their dark and high-contrast themes come as palettes.
#pragma once

bool SystemHighContrast();
