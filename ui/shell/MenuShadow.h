// The drop shadow of a drop-down menu, on its right and bottom as on the
// platform. It is drawn inside the menu's own window, in a margin, over a copy
// of what the screen showed there when the menu opened: a desktop without a
// compositor cannot blend a translucent window with what lies under it.
#pragma once

#include <QRect>

class QPainter;
class QWidget;

namespace MenuShadow {

// The width of the shadow on the right and its height at the bottom.
constexpr int Size = 4;

// Gives the menu its shadow margin.
void Prepare(QWidget* menu);
// Takes the copy of the screen behind the menu, just before it appears.
void CaptureBackdrop(QWidget* menu);
// The part of the menu's rectangle that the menu itself covers.
QRect Panel(const QRect& menuRect);
void Draw(QPainter* painter, const QRect& menuRect, const QWidget* menu);

}  // namespace MenuShadow
