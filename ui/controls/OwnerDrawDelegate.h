// An item delegate that leaves the drawing of each list item to a handler,
// as an owner-drawn list box with a fixed item height does.
#pragma once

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

    TOwnerDrawDelegate(int itemHeight, DrawHandler drawItem, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The dotted outline of the item that has the keyboard focus.
    static void DrawFocusOutline(QPainter& painter, const QRect& rect);

private:
    int itemHeight;
    DrawHandler drawItem;
};
