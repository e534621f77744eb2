// The three font families the windows ask for by their Windows names, and the
// installed faces that stand in for them.
#pragma once

#include <QFont>
#include <QString>

inline const QString SongFamily = QStringLiteral("宋体");
inline const QString CourierNewFamily = QStringLiteral("Courier New");
inline const QString TahomaFamily = QStringLiteral("Tahoma");

// Maps 宋体 to an installed Song-style Chinese face, Courier New and Tahoma to
// metric-compatible faces. Called once by the application object.
void InstallFontSubstitutes();

// 宋体 at the given pixel height: the windows' and dialogs' own font.
QFont SongFont(int pixelSize = 12);
