// How one item of the variable and function lists is painted: the variable
// list in a name and a value column, the function list in one, with their own
// selection colours whether or not the list has the focus.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

inline constexpr QColor SelectedBackground{0xF9, 0xF8, 0xF7};  // also the name column
inline constexpr QColor SelectedValueBackground{0xE4, 0xE0, 0xDC};
inline constexpr QColor SelectedText{0xFD, 0x79, 0x02};
inline constexpr QColor ItemText{0, 0, 0};
inline constexpr QColor ColumnDivider{0x80, 0x80, 0x80};

// What a draw call needs from its list.
struct TListItemLook {
    QFont Font;
    QColor Background;  // the list's own, for an item that is not selected
    // Set while the list is disabled: every text is drawn in it, selected or
    // not, as the platform greys the items of a disabled list.
    std::optional<QColor> DisabledText;
};

// The name column's width: 24 "W" in the list's font.
int VarNameColumnWidth(const QFont& font);

// Paint the item rectangle of a line, the texts 2 pixels right of their column
// and vertically centred, not cut to their columns.
void DrawVarListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                     const TListItemLook& look);
void DrawFuncListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                      const TListItemLook& look);
