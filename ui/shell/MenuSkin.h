// TMenuSkin: paints the menu bar and its drop-down menus in the program's
// blues: a left-to-right gradient under the item the mouse is on, a darker
// fill while its menu is open, gradient menus with a gradient image column,
// a border in the button-shadow colour and a drop shadow. The texts on the
// skin's own fills have the skin's own colours, so that they read whatever
// the theme's text colours are. Everything else is drawn by Fusion, so the
// look is the same on every desktop. Under the system's high contrast the
// skin stands aside and the menus take the system's colours.
#pragma once

#include <QColor>
#include <QProxyStyle>

struct TSkinColors {
    QColor SelItem{45, 71, 147};
    QColor SelPushed{25, 51, 127};
    QColor SelPushedBorder{45, 71, 147};
    QColor CheckedOver{25, 51, 127};
    QColor GradStart{192, 199, 222};
    QColor GradEnd{45, 71, 147};
    QColor PopupGradStart{129, 144, 190};
    QColor PopupGradEnd{Qt::white};
    QColor ImgGradStart{150, 163, 201};
    QColor ImgGradEnd{Qt::white};
    // On the gradients, and on the selected fills.
    QColor Text{Qt::black};
    QColor SelText{Qt::white};
};

class TMenuSkin : public QProxyStyle {
    Q_OBJECT

public:
    explicit TMenuSkin(bool followSystemColours);
    TMenuSkin();  // follows the system's colours while its high contrast is on

    const TSkinColors Colors;
    // The menus drawn by Fusion alone, in the palette's colours.
    const bool FollowsSystemColours;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

protected:
    // Takes the shadow's backdrop as a menu opens.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawMenuBarItem(const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const;
    void DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};
