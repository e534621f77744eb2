#include "controls/OwnerDrawDelegate.h"

#include <QPainter>
#include <QWidget>

#include "common/ErrorBox.h"
#include "controls/Halftone.h"

TOwnerDrawDelegate::TOwnerDrawDelegate(int itemHeight, DrawHandler drawItem, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight(itemHeight), drawItem(std::move(drawItem)) {}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const try {
    painter->save();
    drawItem(painter, index.row(), option.state, option.rect);
    painter->restore();
    // The focus rectangle is drawn after the handler, over what it drew.
    if (option.state & QStyle::State_HasFocus)
        DrawFocusOutline(*painter, option.rect,
                         focusColour ? focusColour(option.state) : QColor(Qt::black));
} catch (const std::exception& error) {
    // The view's painter goes on with the next item as it was before this one.
    painter->restore();
    TErrorBox::Caught(error);
}

void TOwnerDrawDelegate::DrawFocusOutline(QPainter& painter, const QRect& rect,
                                          const QColor& colour) {
    // The platform's focus rectangle: a dotted outline, every other pixel,
    // over the item's edge; the inside keeps what the handler drew. Styles
    // fill theirs, which would tint the item's own colours.
    const QBrush dots = HalftoneBrushOf(colour);
    painter.save();
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), dots);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dots);
    painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), dots);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), dots);
    painter.restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight};
}
