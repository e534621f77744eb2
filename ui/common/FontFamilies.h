// The three font families the windows ask for, by their Windows names; the
// application maps them to installed faces.
#pragma once

#include <QFont>
#include <QString>

inline const QString SongFamily = QStringLiteral("宋体");
inline const QString CourierNewFamily = QStringLiteral("Courier New");
inline const QString TahomaFamily = QStringLiteral("Tahoma");

inline QFont FontOfPixelSize(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}
