#include "PopupFocusFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <QWindow>

#include "common/ErrorBox.h"

void TPopupFocusFilter::Install(QCoreApplication* application) {
    application->installEventFilter(new TPopupFocusFilter(application));
}

bool TPopupFocusFilter::eventFilter(QObject* watched, QEvent* event) try {
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusOut && type != QEvent::FocusIn) || !watched->isWindowType()) return false;
    // Tab and Backtab into a window also move the focus inside it: those pass.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return false;
    auto* window = static_cast<QWindow*>(watched);
    const QWidget* popup = QApplication::activePopupWidget();
    if (type == QEvent::FocusOut) {
        // The menu's own window comes and goes with the menu.
        if (!popup || popup->windowHandle() == window) return false;
        FocusWithPopup = window;
        return true;
    }
    if (window != FocusWithPopup) return false;
    FocusWithPopup = nullptr;
    return true;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}
