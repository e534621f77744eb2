#include "shell/ChildWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QShortcut>

#include "common/AccessibleFactory.h"
#include "common/ErrorBox.h"
#include "shell/ChildWindowAccessible.h"

TChildWindow::TChildWindow(QWidget* parent) : QMdiSubWindow(parent) {
    DescribeWith(this, ChildWindowAccessible);
    // Not a stop of Tab itself: passing through it would hand the focus on to
    // the calculator's control and then tell assistive technology of the
    // child window as focused after it.
    setFocusPolicy(Qt::NoFocus);
    const auto answer = [this](QKeyCombination key, void (QMdiSubWindow::*act)()) {
        // The whole frame's keys: they reach the child window from any control.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, act);
    };
    answer(Qt::CTRL | Qt::Key_F5, &QMdiSubWindow::showNormal);
    answer(Qt::CTRL | Qt::Key_F10, &QMdiSubWindow::showMaximized);
    answer(Qt::ALT | Qt::Key_Minus, &QMdiSubWindow::showSystemMenu);
}

// Qt hides the window while it changes its geometry for a new state, which
// hands the focus on to whatever follows in the focus chain, and gives it back
// only to a control it noted when the window was maximised with the focus
// inside. So the control that has the focus now takes it back afterwards,
// unless the change sent the focus out of this window on purpose.
void TChildWindow::changeEvent(QEvent* event) try {
    if (event->type() != QEvent::WindowStateChange) return QMdiSubWindow::changeEvent(event);
    QWidget* const focused = QApplication::focusWidget();
    const QPointer<QWidget> keep = isAncestorOf(focused) ? focused : nullptr;
    QMdiSubWindow::changeEvent(event);
    if (!keep || keep->hasFocus() || isMinimized() || !keep->isVisible()) return;
    const QWidget* now = QApplication::focusWidget();
    if (!now || now == this || isAncestorOf(now)) keep->setFocus(Qt::OtherFocusReason);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

// There is only ever one calculator; closing it keeps it, minimised.
void TChildWindow::closeEvent(QCloseEvent* event) try {
    event->ignore();
    showMinimized();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}
