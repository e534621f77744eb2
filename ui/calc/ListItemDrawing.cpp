/*
 * Works out the colours of a list item and paints it. ListItemLookOf turns a palette into a look,
 * and the two item painters take font and colours from that look alone. They set up the painter
 * through TItemCanvas, fill the background and then draw the text over it.
 */
#include "calc/ListItemDrawing.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>

#include "calc/ListItems.h"
#include "common/Contrast.h"
#include "common/HighContrast.h"

namespace {
constexpr int TextIndent = 2;

// The text left-aligned at x and centred in the rectangle's height by the
// font's height (an odd leftover goes below), never clipped.
void DrawItemText(QPainter& canvas, const QString& text, int x, const QRect& rect) {
    const QFontMetrics metrics(canvas.font());
    const int top = rect.top() + (rect.height() - metrics.height()) / 2;
    // drawText takes the baseline, hence the ascent. In a row 17 high with a font 14 high, the
    // text starts (17 - 14) / 2 = 1 pixel down and leaves 2 below.
    canvas.drawText(QPoint(x, top + metrics.ascent()), text);
}

// Sets up the painter for one item; the caller's state comes back afterwards.
class TItemCanvas {
public:
    TItemCanvas(QPainter& canvas, const TListItemLook& look, bool selected) : Canvas(canvas) {
        Canvas.save();
        Canvas.setFont(look.Font);
        Canvas.setBackgroundMode(Qt::TransparentMode);
        Canvas.setPen(look.DisabledText.value_or(selected ? look.Selection.Text : look.Text));
    }
    ~TItemCanvas() { Canvas.restore(); }
    // A copy would restore the painter a second time and upset its stack of saved states.
    TItemCanvas(const TItemCanvas&) = delete;
    TItemCanvas& operator=(const TItemCanvas&) = delete;

private:
    QPainter& Canvas;
};
}  // namespace

TListItemLook ListItemLookOf(const QFont& font, const QPalette& palette, bool enabled,
                             bool highContrast) {
    // The inactive group is not used, so the colours stay the same when the window loses the
    // focus.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    TListItemLook look;
    look.Font = font;
    look.Background = palette.color(group, QPalette::Base);
    const QColor themeText = palette.color(group, QPalette::Text);
    // Set before the high contrast branch returns, so that it holds in both cases.
    if (!enabled) look.DisabledText = themeText;
    if (highContrast) {
        const QColor highlight = palette.color(group, QPalette::Highlight);
        const QColor highlightedText = palette.color(group, QPalette::HighlightedText);
        look.Text = look.Divider = themeText;
        // Both bands get the same colour here, so only the divider parts the columns.
        look.Selection = {highlight, highlight, highlightedText, highlightedText};
        return look;
    }
    // The candidates stand in order of preference. Selection is not touched on this path and keeps
    // the defaults of TSelectionLook.
    look.Text = FirstReadable(look.Background, TextContrast, {ItemText, themeText});
    look.Divider = FirstReadable(look.Background, NonTextContrast, {ColumnDivider, themeText});
    return look;
}

TListItemLook ListLookOf(const QListWidget* list, QStyle::State state) {
    return ListItemLookOf(list->font(), list->palette(), state.testFlag(QStyle::State_Enabled),
                          SystemHighContrast());
}

QColor FocusOutlineColour(const TListItemLook& look, bool selected) {
    if (selected) return FirstReadable(look.Selection.Background, NonTextContrast, {Qt::black, look.Selection.Text});
    return FirstReadable(look.Background, NonTextContrast, {Qt::black, look.Text});
}

int VarNameColumnWidth(const QFont& font) {
    // 24 is also the limit of a variable name, and "W" is among the widest Latin letters, so names
    // in Latin letters normally stay inside the column.
    return QFontMetrics(font).horizontalAdvance(QString(24, u'W'));
}

void DrawVarListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                     const TListItemLook& look) {
    // Needs a name: an unnamed temporary would restore the painter before anything is drawn.
    const TItemCanvas itemCanvas(canvas, look, selected);
    const int boundary = rect.left() + VarNameColumnWidth(look.Font);
    // The value column includes the divider's pixel. With the item at x 0 and a name column 240
    // wide, the divider is at x 240 and the value's text starts at 242.
    const QRect valueColumn(QPoint(boundary, rect.top()), rect.bottomRight());
    if (selected) {
        // The whole item is filled first and the value band laid over its right part; the other
        // order would hide the band.
        canvas.fillRect(rect, look.Selection.Background);
        canvas.fillRect(valueColumn, look.Selection.ValueBackground);
    } else {
        canvas.fillRect(rect, look.Background);
    }
    DrawItemText(canvas, VarLineName(line), rect.left() + TextIndent, rect);
    DrawItemText(canvas, VarLineValue(line), boundary + TextIndent, rect);
    // Drawn on every item, so that over a full list it is one line.
    canvas.fillRect(QRect(boundary, rect.top(), 1, rect.height()),
                    selected ? look.Selection.Divider : look.Divider);
}

void DrawFuncListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                      const TListItemLook& look) {
    const TItemCanvas itemCanvas(canvas, look, selected);
    // The line is not split, so the look's value band and divider colours play no part.
    canvas.fillRect(rect, selected ? look.Selection.Background : look.Background);
    DrawItemText(canvas, line, rect.left() + TextIndent, rect);
}
