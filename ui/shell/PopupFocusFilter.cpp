#include "PopupFocusFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWindow>

void TPopupFocusFilter::Install(QWindow* window) {
    if (!window || window->findChild<TPopupFocusFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    window->installEventFilter(new TPopupFocusFilter(window));
}

bool TPopupFocusFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut && event->type() != QEvent::FocusIn)
        return QObject::eventFilter(watched, event);
    // Tab and Backtab into the window also move the focus inside it: those
    // pass.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return false;
    if (event->type() == QEvent::FocusOut) {
        FocusWithPopup = QApplication::activePopupWidget() != nullptr;
        return FocusWithPopup;
    }
    // Back from the menu, or from one menu to the next.
    const bool fromPopup = FocusWithPopup || QApplication::activePopupWidget() != nullptr;
    FocusWithPopup = false;
    return fromPopup;
}
