/*
 * Describes the menu bar to assistive tools as a tree of the bar, an item for each menu, and that
 * menu below its item. The factory at the end makes the bar's description, whose child() makes an
 * item's description when first asked and registers it with Qt, so that later calls find the same
 * one through the menu's action. Items keep guarded pointers to the bar and the menu and report
 * themselves invalid once either is gone. A press goes back to the bar through Popup, so it opens
 * the menu as the keyboard would.
 */
#include "shell/MenuBarAccessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "common/AcceleratorKeys.h"
#include "common/ErrorBox.h"
#include "shell/MenuBar.h"

namespace {

// One item of the bar, described through its menu's action, as Qt describes
// the items of its own menu bar.
class TItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // The described object is the menu's action, because the menu has a description of its own,
    // which child() returns. TBarAccessible finds items by this same action.
    TItemAccessible(TMenuBar* bar, QMenu* menu)
        : QAccessibleObject(menu->menuAction()), bar(bar), menu(menu) {}

    // Both pointers turn null when their object is destroyed. Methods that use the bar or the menu
    // check this first, since a tool may still hold the description.
    bool isValid() const override { return QAccessibleObject::isValid() && bar && menu; }
    QWindow* window() const override { return bar ? bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar); }
    // The item's menu, with its own items, is its one child.
    QAccessibleInterface* child(int index) const override {
        return index == 0 && isValid() ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    int childCount() const override { return isValid() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && isValid() && child->object() == menu ? 0 : -1;
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return WithoutAcceleratorMarks(menu->title());
        if (kind == QAccessible::Accelerator)
            return QKeySequence::mnemonic(menu->title()).toString(QKeySequence::NativeText);
        return {};
    }

    // ItemRect answers in the bar's coordinates, while tools expect the screen's. With the bar at
    // (100, 50) on the screen, an item at (60, 23) is reported at (160, 73).
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect place = bar->ItemRect(menu);
        return QRect(bar->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.hasPopup = true;
        // Focused while the keyboard is on the item itself, not in its menu.
        state.focused = bar->hasFocus() && bar->HighlightedMenu() == menu && !menu->isVisible();
        state.expanded = menu->isVisible();
        state.invisible = !bar->isVisible();
        return state;
    }

    // The action interface is a second base class, so the cast must come before the conversion to
    // void*; a plain "this" could point at the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override try {
        if (isValid() && name == pressAction()) bar->Popup(menu);
    } catch (const std::exception& error) {
        TErrorBox::Caught(error);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TMenuBar> bar;
    QPointer<QMenu> menu;
};

class TBarAccessible : public QAccessibleWidget {
public:
    explicit TBarAccessible(TMenuBar* bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}

    // The bar holds the keyboard for its items: the item is the focused one.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

    // The count, child() and indexOfChild() all go by the order of Menus(), so that an index from
    // one holds in the others.
    int childCount() const override { return static_cast<int>(Bar()->Menus().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QMenu*> menus = Bar()->Menus();
        if (index < 0 || index >= menus.size()) return nullptr;
        // Qt keeps one description per object and deletes it with the object.
        if (QAccessibleInterface* known = Known(menus[index])) return known;
        QAccessibleInterface* item = new TItemAccessible(Bar(), menus[index]);
        // Registering hands the item to Qt's cache. Without it Known() would not find the item,
        // and the next call would make another.
        QAccessible::registerAccessibleInterface(item);
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const QList<QMenu*> menus = Bar()->Menus();
        for (int i = 0; i < menus.size(); ++i)
            if (child && child->object() == menus[i]->menuAction()) return i;
        return -1;
    }

private:
    // The cast holds because the constructor takes nothing but a TMenuBar.
    TMenuBar* Bar() const { return static_cast<TMenuBar*>(widget()); }

    static QAccessibleInterface* Known(QMenu* menu) {
        return QAccessible::queryAccessibleInterface(menu->menuAction());
    }
};

}  // namespace

// Qt asks its factories about objects of many kinds; null for the others lets it go on to the next
// factory.
QAccessibleInterface* MenuBarAccessible(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<TMenuBar*>(object)) return new TBarAccessible(bar);
    return nullptr;
}
