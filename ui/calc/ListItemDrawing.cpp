#include "calc/ListItemDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include "calc/ListItems.h"

namespace {
constexpr int TextIndent = 2;

// The text left-aligned at x and centred in the rectangle's height by the
// font's height (an odd leftover goes below), never clipped.
void DrawItemText(QPainter& canvas, const QString& text, int x, const QRect& rect) {
    const QFontMetrics metrics(canvas.font());
    const int top = rect.top() + (rect.height() - metrics.height()) / 2;
    canvas.drawText(QPoint(x, top + metrics.ascent()), text);
}

// Sets up the painter for one item; the caller's state comes back afterwards.
class TItemCanvas {
public:
    TItemCanvas(QPainter& canvas, const TListItemLook& look, bool selected) : Canvas(canvas) {
        Canvas.save();
        Canvas.setFont(look.Font);
        Canvas.setBackgroundMode(Qt::TransparentMode);
        Canvas.setPen(look.DisabledText.value_or(selected ? SelectedText : ItemText));
    }
    ~TItemCanvas() { Canvas.restore(); }
    TItemCanvas(const TItemCanvas&) = delete;
    TItemCanvas& operator=(const TItemCanvas&) = delete;

private:
    QPainter& Canvas;
};
}  // namespace

int VarNameColumnWidth(const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(QString(24, u'W'));
}

void DrawVarListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                     const TListItemLook& look) {
    const TItemCanvas itemCanvas(canvas, look, selected);
    const int boundary = rect.left() + VarNameColumnWidth(look.Font);
    const QRect valueColumn(QPoint(boundary, rect.top()), rect.bottomRight());
    if (selected) {
        canvas.fillRect(rect, SelectedBackground);
        canvas.fillRect(valueColumn, SelectedValueBackground);
    } else {
        canvas.fillRect(rect, look.Background);
    }
    DrawItemText(canvas, VarLineName(line), rect.left() + TextIndent, rect);
    DrawItemText(canvas, VarLineValue(line), boundary + TextIndent, rect);
    // Drawn on every item, so that over a full list it is one line.
    canvas.fillRect(QRect(boundary, rect.top(), 1, rect.height()), ColumnDivider);
}

void DrawFuncListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                      const TListItemLook& look) {
    const TItemCanvas itemCanvas(canvas, look, selected);
    canvas.fillRect(rect, selected ? SelectedBackground : look.Background);
    DrawItemText(canvas, line, rect.left() + TextIndent, rect);
}
