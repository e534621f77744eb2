#include "shell/MenuShadow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <array>

namespace MenuShadow {

namespace {

const char* const BackdropProperty = "menuShadowBackdrop";

// The darkening of each line of the shadow, from the menu's edge outwards.
constexpr std::array<int, Size> Opacity = {96, 64, 36, 16};

}  // namespace

void Prepare(QWidget* menu) { menu->setContentsMargins(0, 0, Size, Size); }

void CaptureBackdrop(QWidget* menu) {
    QPixmap backdrop;
    if (QScreen* screen = menu->screen()) {
        const QRect place = menu->geometry().translated(-screen->geometry().topLeft());
        backdrop = screen->grabWindow(0, place.x(), place.y(), place.width(), place.height());
    }
    menu->setProperty(BackdropProperty, QVariant::fromValue(backdrop));
}

QRect Panel(const QRect& menuRect) { return menuRect.adjusted(0, 0, -Size, -Size); }

// The shadow starts Size pixels below the menu's top and right of its left
// edge, as if the light came from the upper left.
void Draw(QPainter* painter, const QRect& menuRect, const QWidget* menu) {
    const QRect panel = Panel(menuRect);
    const QRegion margin = QRegion(menuRect) - QRegion(panel);
    painter->save();
    painter->setClipRegion(margin, Qt::IntersectClip);
    const QPixmap backdrop = menu->property(BackdropProperty).value<QPixmap>();
    if (backdrop.isNull())
        painter->fillRect(menuRect, menu->palette().window());
    else
        painter->drawPixmap(menuRect.topLeft(), backdrop);
    for (int i = 0; i < Size; ++i) {
        const QColor shade(0, 0, 0, Opacity[i]);
        painter->fillRect(QRect(panel.right() + 1 + i, panel.top() + Size + i, 1,
                                panel.height() - Size), shade);
        painter->fillRect(QRect(panel.left() + Size + i, panel.bottom() + 1 + i,
                                panel.width() - Size, 1), shade);
    }
    painter->restore();
}

}  // namespace MenuShadow
