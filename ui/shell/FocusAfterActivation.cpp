#include "FocusAfterActivation.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "common/ErrorBox.h"

namespace {
// Tells assistive technology which control of window has the focus, when
// window holds it.
void TellFocusOf(const QWindow* window) {
    QWidget* focus = QApplication::focusWidget();
    if (!window || !focus || focus->window()->windowHandle() != window) return;
    // Menus tell of their own items, as Qt leaves them to.
    if (qobject_cast<QMenu*>(focus) || qobject_cast<QMenuBar*>(focus)) return;
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focus);
    if (!control) return;
    // A list tells of its current line.
    if (QAccessibleInterface* inner = control->focusChild()) control = inner;
    QAccessibleEvent told(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}
}  // namespace

void TFocusAfterActivation::Install(QCoreApplication* application) {
    application->installEventFilter(new TFocusAfterActivation(application));
}

bool TFocusAfterActivation::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() != QEvent::FocusIn || !watched->isWindowType()) return false;
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) return false;
    // Queued, so that it goes out after everything the activation itself tells.
    QMetaObject::invokeMethod(
        this, [window = QPointer<QWindow>(static_cast<QWindow*>(watched))] { TellFocusOf(window); },
        Qt::QueuedConnection);
    return false;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}
