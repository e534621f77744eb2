// An item delegate that leaves the drawing of each list item to a handler,
// as an owner-drawn list box with a fixed item height does.
#pragma once

#include <QColor>
#include <QRect>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>

class QPainter;

class TOwnerDrawDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using DrawHandler =
        std::function<void(QPainter* canvas, int index, QStyle::State state, const QRect& rect)>;

    // The colour of the focus outline over an item in a state; black when none is set.
    using FocusColourHandler = std::function<QColor(QStyle::State state)>;

    TOwnerDrawDelegate(int itemHeight, DrawHandler drawItem, QObject* parent = nullptr);
    void SetFocusColour(FocusColourHandler colourOf) { focusColour = std::move(colourOf); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The dotted outline of the item that has the keyboard focus.
    static void DrawFocusOutline(QPainter& painter, const QRect& rect,
                                 const QColor& colour = Qt::black);

private:
    int itemHeight;
    DrawHandler drawItem;
    FocusColourHandler focusColour;
};
