// The platform's halftone brush: every other pixel, in a checkerboard. The
// splitters' drag line and the lists' focus outline are drawn with it.
#pragma once

#include <QBrush>

inline QBrush HalftoneBrushOf(const QColor& colour) { return {colour, Qt::Dense4Pattern}; }
inline const QBrush HalftoneBrush = HalftoneBrushOf(Qt::black);
