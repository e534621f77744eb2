/*
 * Describes a TChildWindow to assistive tools as a window with at most one child, the widget it
 * holds. The three child methods must agree with each other, so they all ask Window()->widget().
 */
#include "shell/ChildWindowAccessible.h"

#include <QAccessibleWidget>

#include "shell/ChildWindow.h"

namespace {

class TChildWindowAccessible : public QAccessibleWidget {
public:
    explicit TChildWindowAccessible(TChildWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        // "[*]" is Qt's placeholder for the modified mark and would otherwise be read out as part
        // of the name.
        if (kind == QAccessible::Name) return Window()->windowTitle().remove(QStringLiteral("[*]"));
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The window's focus policy is NoFocus, from which Qt would conclude that it cannot take
        // the focus.
        state.focusable = true;
        state.focused = Window()->hasFocus();
        if (!Window()->isMaximized()) state.movable = state.sizeable = true;
        return state;
    }

    int childCount() const override { return Window()->widget() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Window()->widget() ? QAccessible::queryAccessibleInterface(Window()->widget())
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Window()->widget() && child->object() == Window()->widget() ? 0 : -1;
    }

private:
    // widget() here is the child window itself, while Window()->widget() is the control inside it.
    TChildWindow* Window() const { return static_cast<TChildWindow*>(widget()); }
};

}  // namespace

QAccessibleInterface* ChildWindowAccessible(const QString&, QObject* object) {
    if (auto* window = qobject_cast<TChildWindow*>(object)) return new TChildWindowAccessible(window);
    return nullptr;
}
