// The installed faces that stand in for the font families the windows ask for.
#pragma once

#include <QFont>
#include <QString>

#include "common/FontFamilies.h"

// Maps 宋体 to an installed Song-style Chinese face, Courier New and Tahoma to
// metric-compatible faces. Called once by the application object.
void InstallFontSubstitutes();

// 宋体 at the given pixel height: the windows' and dialogs' own font.
QFont SongFont(int pixelSize = 12);
