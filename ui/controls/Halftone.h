// The platform's halftone brush: every other pixel, in a checkerboard. The
// splitters' drag line and the lists' focus outline are drawn with it.
#pragma once

#include <QBrush>

inline const QBrush HalftoneBrush(Qt::black, Qt::Dense4Pattern);
