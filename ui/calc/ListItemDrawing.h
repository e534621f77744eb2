// How one item of the variable and function lists is painted: the variable
// list in a name and a value column, the function list in one, with their own
// selection colours whether or not the list has the focus.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStyle>
#include <optional>

class QListWidget;
class QPainter;

inline constexpr QColor SelectedBackground{0xF9, 0xF8, 0xF7};  // also the name column
inline constexpr QColor SelectedValueBackground{0xE4, 0xE0, 0xDC};
inline constexpr QColor SelectedText{0xFD, 0x79, 0x02};
inline constexpr QColor ItemText{0, 0, 0};
inline constexpr QColor ColumnDivider{0x80, 0x80, 0x80};

// The colours of a selected item: two bands, their text and the divider on them.
struct TSelectionLook {
    QColor Background = SelectedBackground;  // the whole item; the name column
    QColor ValueBackground = SelectedValueBackground;
    QColor Text = SelectedText;
    QColor Divider = ColumnDivider;
};

// What a draw call needs from its list. Besides the font and the background,
// every member starts as the fixed colour of the design; ListItemLookOf
// gives way to the palette where that would not read.
struct TListItemLook {
    QFont Font;
    QColor Background;  // the list's own, for an item that is not selected
    // Set while the list is disabled: every text is drawn in it, selected or
    // not, as the platform greys the items of a disabled list.
    std::optional<QColor> DisabledText;
    QColor Text = ItemText;  // on Background
    QColor Divider = ColumnDivider;  // on Background
    TSelectionLook Selection;
};

// The look of a list's items in its palette. The selection keeps its fixed
// bands and text, which read on each other whatever the theme; the text and
// the divider on the list's own background stay black and grey where they
// read on it and are the palette's Text otherwise. Under the system's high
// contrast every colour is the palette's, the selection its Highlight pair.
TListItemLook ListItemLookOf(const QFont& font, const QPalette& palette, bool enabled,
                             bool highContrast);

// The look of the items of one of the window's lists in the state given, in
// its font and palette and the system's contrast setting.
TListItemLook ListLookOf(const QListWidget* list, QStyle::State state);

// The colour of the dotted focus outline over an item: black where it reads
// on the item, else the item's own text colour.
QColor FocusOutlineColour(const TListItemLook& look, bool selected);

// The name column's width: 24 "W" in the list's font.
int VarNameColumnWidth(const QFont& font);

// Paint the item rectangle of a line, the texts 2 pixels right of their column
// and vertically centred, not cut to their columns.
void DrawVarListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                     const TListItemLook& look);
void DrawFuncListItem(QPainter& canvas, const QString& line, bool selected, const QRect& rect,
                      const TListItemLook& look);
