#include "controls/OwnerDrawDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

TOwnerDrawDelegate::TOwnerDrawDelegate(int itemHeight, DrawHandler drawItem, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight(itemHeight), drawItem(std::move(drawItem)) {}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    drawItem(painter, index.row(), option.state, option.rect);
    painter->restore();
    // The focus rectangle is drawn after the handler, over what it drew.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(QPalette::Highlight);
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight};
}
