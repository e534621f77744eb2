/*
 * Paints the menu bar and its drop-down menus by filling the backgrounds itself and leaving the
 * rest to Fusion. The two draw overrides send the menu elements to the skin's own code and the
 * others to the base style; when the skin follows the system's colours, they pass everything on.
 * Menus need preparation first: polish gives each its shadow margin and installs the skin as its
 * event filter, the filter copies the screen as the menu is shown, and the panel is then drawn
 * over that copy. Exceptions in the overrides that draw, polish or filter end in the error box
 * instead of passing into Qt.
 */
#include "MenuSkin.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "common/ErrorBox.h"
#include "common/HighContrast.h"
#include "shell/MenuShadow.h"

namespace {

// The gradient spans exactly the given rectangle, so the colours stretch with its width: for a
// left edge of 0 and a width of 100 it runs from x 0 to x 99.
void FillLeftToRight(QPainter* painter, const QRect& rect, const QColor& start, const QColor& end) {
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter->fillRect(rect, gradient);
}

// A one-pixel pen outlines a rectangle one pixel past its width and height, hence the adjustment:
// a 10 by 10 rectangle is drawn as 9 by 9 and covers pixels 0 to 9. Without a brush the fill
// beneath stays visible.
void DrawBorder(QPainter* painter, const QRect& rect, const QColor& color) {
    painter->save();
    painter->setPen(color);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// The option with the text of an enabled item in the skin's colour; a
// disabled item keeps the palette's greyed text.
template <typename Option>
Option WithSkinText(const Option& option, const QColor& text) {
    // Works on a copy, so the caller's option and palette stay as they were. Both the active and
    // the inactive group are set, so that the text does not change colour with the window's
    // activation.
    Option skinned = option;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                         QPalette::HighlightedText})
            skinned.palette.setColor(group, role, text);
    return skinned;
}

// The option as the base style must draw it when the skin has painted the
// background itself: not selected, its text in the skin's colour for it.
QStyleOptionMenuItem OnSkin(const QStyleOptionMenuItem& item, bool selected,
                            const TSkinColors& colours) {
    // The text colour must be chosen from the argument, because the next line clears the selected
    // state. If that state stayed, the base style would paint its own highlight over the skin's
    // fill.
    QStyleOptionMenuItem plain = WithSkinText(item, selected ? colours.SelText : colours.Text);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
    return plain;
}

// A disabled item under the mouse does not count as selected: it gets no highlight and keeps its
// greyed text.
bool IsSelected(const QStyleOption* option) {
    return (option->state & QStyle::State_Selected) && (option->state & QStyle::State_Enabled);
}

}  // namespace

// The proxy style takes ownership of the Fusion style made here. The flag is constant, so a skin
// keeps its choice of colours for life.
TMenuSkin::TMenuSkin(bool followSystemColours)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      FollowsSystemColours(followSystemColours) {}

// High contrast is read once, at construction; a later change of the setting needs a new skin to
// take effect.
TMenuSkin::TMenuSkin() : TMenuSkin(SystemHighContrast()) {}

void TMenuSkin::drawControl(ControlElement element, const QStyleOption* option,
                            QPainter* painter, const QWidget* widget) const try {
    // The calls to the base are qualified on purpose: an unqualified one would come back to this
    // override and never end.
    if (FollowsSystemColours) return QProxyStyle::drawControl(element, option, painter, widget);
    switch (element) {
    case CE_MenuBarEmptyArea:
        // The bar takes the menu colour.
        painter->fillRect(option->rect, option->palette.window());
        return;
    case CE_MenuBarItem: DrawMenuBarItem(option, painter, widget); return;
    case CE_MenuEmptyArea:
        // Inside the border; the shadow margin keeps its shadow.
        FillLeftToRight(painter, MenuShadow::Panel(option->rect).adjusted(1, 1, -1, -1),
                        Colors.PopupGradStart, Colors.PopupGradEnd);
        return;
    case CE_MenuItem: DrawMenuItem(option, painter, widget); return;
    default: QProxyStyle::drawControl(element, option, painter, widget);
    }
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuSkin::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const try {
    if (FollowsSystemColours) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_PanelMenu: {
        // The option's rectangle is the whole menu window with its shadow margin. With a margin of
        // 4, a window of 200 by 300 has a panel of 196 by 296.
        const QRect panel = MenuShadow::Panel(option->rect);
        // The shadow needs the widget, since the copy of the screen is kept as a property on it.
        if (widget) MenuShadow::Draw(painter, option->rect, widget);
        FillLeftToRight(painter, panel, Colors.PopupGradStart, Colors.PopupGradEnd);
        DrawBorder(painter, panel, option->palette.color(QPalette::Dark));
        return;
    }
    // The panel has drawn the border already, inside the shadow margin.
    case PE_FrameMenu: return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

// The menus' items stand inside their one-pixel border.
int TMenuSkin::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // This width must match the one-pixel line of DrawBorder and the one-pixel inset of the empty
    // area in drawControl; change them together.
    if (metric == PM_MenuPanelWidth) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// A widget may be polished more than once. That does no harm here: the margins are set to the same
// values, and Qt moves a filter that is already installed instead of adding it twice.
void TMenuSkin::polish(QWidget* widget) try {
    QProxyStyle::polish(widget);
    if (qobject_cast<QMenu*>(widget)) {
        MenuShadow::Prepare(widget);
        widget->installEventFilter(this);
    }
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

bool TMenuSkin::eventFilter(QObject* watched, QEvent* event) try {
    // Qt sends Show before the window is on the screen, so the copy holds what lies behind the
    // menu and not the menu itself.
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
        MenuShadow::CaptureBackdrop(static_cast<QWidget*>(watched));
    return QProxyStyle::eventFilter(watched, event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    // False lets the menu still receive its event when the copy fails.
    return false;
}

void TMenuSkin::DrawMenuBarItem(const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The cast gives null for an option of another type, which is then left to Fusion.
    if (!item) return QProxyStyle::drawControl(CE_MenuBarItem, option, painter, widget);

    const QRect& rect = item->rect;
    // Clears what was there first, so that a highlight from an earlier state does not remain under
    // the text.
    painter->fillRect(rect, item->palette.window());
    const bool selected = IsSelected(item);
    // An item with its menu open is both selected and sunken, so this case must be tested before
    // the plain highlight.
    if (selected && (item->state & State_Sunken)) {
        // The item whose menu is open.
        painter->fillRect(rect, Colors.SelPushed);
        DrawBorder(painter, rect, Colors.SelPushedBorder);
    } else if (selected) {
        FillLeftToRight(painter, rect, Colors.GradStart, Colors.GradEnd);
        DrawBorder(painter, rect, item->palette.color(QPalette::Highlight));
    }

    // "&File" shows as File with the F underlined, or without the line when the style hint says to
    // hide it; the "&" itself is not drawn in either case.
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) flags |= Qt::TextHideMnemonic;
    // The bar's own fill is the palette's, with its text; the skin's fills have the skin's.
    const QStyleOptionMenuItem shown = selected ? WithSkinText(*item, Colors.SelText) : *item;
    // ButtonText is among the roles that WithSkinText sets, which is how the skin's colour reaches
    // a selected item's text.
    proxy()->drawItemText(painter, rect, flags, shown.palette, item->state & State_Enabled,
                          item->text, QPalette::ButtonText);
}

void TMenuSkin::DrawMenuItem(const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) return QProxyStyle::drawControl(CE_MenuItem, option, painter, widget);

    const QRect& rect = item->rect;
    FillLeftToRight(painter, rect, Colors.PopupGradStart, Colors.PopupGradEnd);
    // The column is at least as wide as the row is high: icons of 16 in a row of 22 give 24, icons
    // of 32 give 34.
    const int imageColumn = qMax(item->maxIconWidth, rect.height()) + 2;
    FillLeftToRight(painter, QRect(rect.left(), rect.top(), imageColumn, rect.height()),
                    Colors.ImgGradStart, Colors.ImgGradEnd);

    // A separator is finished here, without highlight or base drawing. Its line starts 4 pixels
    // after the image column, at x 28 for a column of 24 in a row that starts at 0.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->save();
        painter->setPen(item->palette.color(QPalette::Dark));
        const int y = rect.center().y();
        painter->drawLine(rect.left() + imageColumn + 4, y, rect.right(), y);
        painter->restore();
        return;
    }

    const bool selected = IsSelected(item);
    if (selected) {
        // The checked flag counts only for an item that can be checked. Such an item gets the
        // darker fill while selected, so that its state still shows.
        const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
        painter->fillRect(rect, checked ? Colors.CheckedOver : Colors.SelItem);
        DrawBorder(painter, rect, item->palette.color(QPalette::Highlight));
    }
    // The base style draws the item's content last, over the fills above. The option passed to it
    // is no longer marked as selected, so the skin's background and border stay visible.
    const QStyleOptionMenuItem plain = OnSkin(*item, selected, Colors);
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
}
