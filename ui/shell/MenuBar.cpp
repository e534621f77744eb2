/*
 * Lays out, paints and drives a menu bar that wraps into rows and shares its first row with two
 * corner widgets. The menus are kept in a list of its own, and an index into it names the
 * highlighted item and the open one. Mouse, shortcut and key events all lead to one opening
 * method; a menu's hiding comes back through a signal that decides where highlight and focus go.
 * Keyboard mode means that the bar holds the focus and remembers which control had it. Every
 * change that affects the room of the items must end in a new layout, since hit tests and painting
 * use the stored rectangles.
 */
#include "shell/MenuBar.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionMenuItem>

#include "common/AcceleratorKeys.h"
#include "common/ErrorBox.h"
#include "shell/MenuBarAccessible.h"

namespace {

// The title "文件(&F)" gives the sequence Alt+F, whose key part is the letter F. A title without a
// mnemonic gives a null character.
QChar MnemonicOf(const QString& title) {
    const QKeySequence sequence = QKeySequence::mnemonic(title);
    if (sequence.isEmpty()) return {};
    return QChar(sequence[0].key()).toUpper();
}

// Null when the menu has nothing to choose; the menu then opens with no active item.
QAction* FirstChoice(const QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) return action;
    return nullptr;
}

// The keys that the bar answers in keyboard mode: the arrows, the keys that
// open or leave, and the items' letters.
bool IsBarKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_F10: return true;
    default: break;
    }
    // Letters count by the text they type. With Ctrl held they stay free for the frame's
    // shortcuts, such as Ctrl+S.
    return key->text().size() == 1 && key->text()[0].isLetterOrNumber() &&
           !key->modifiers().testFlag(Qt::ControlModifier);
}

bool IsAlt(const QKeyEvent* key) { return key->key() == Qt::Key_Alt; }

const QList<Qt::Corner> Corners = {Qt::TopLeftCorner, Qt::TopRightCorner};

// Qt tells assistive technology of no focus on a menu bar: the bar tells
// which of its items the keyboard is on.
void TellFocusedItem(QMenuBar* bar, int index) {
    QAccessibleInterface* barDescription = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* item = barDescription ? barDescription->child(index) : nullptr;
    if (!item) return;
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace

TMenuBar::TMenuBar(QWidget* parent) : QMenuBar(parent) {
    QAccessible::installFactory(MenuBarAccessible);
    // Without tracking, moves arrive only while a button is down, and items would not light up
    // under the mouse.
    setMouseTracking(true);
    // The id returned here comes back in the Shortcut event, where event() compares it.
    F10Shortcut = grabShortcut(QKeySequence(Qt::Key_F10));
}

QMenu* TMenuBar::AddMenu(const QString& title) {
    auto* menu = new QMenu(title, this);
    // The index is captured by the hide handler below, so items must keep their positions once
    // added.
    const int index = static_cast<int>(Items.size());
    Items.push_back({menu, grabShortcut(QKeySequence::mnemonic(title)), {}});
    // The open menu gets the keys and mouse events first; the filter lets the bar see them before
    // the menu does.
    menu->installEventFilter(this);
    ConnectHandler(menu, &QMenu::aboutToHide, this, [this, index] { MenuHidden(index); });
    Relayout();
    return menu;
}

QRect TMenuBar::ItemRect(const QMenu* menu) const {
    const int index = ItemOf(menu);
    return index < 0 ? QRect() : Items[index].Rect;
}

int TMenuBar::RowCount() const { return Rows; }

QMenu* TMenuBar::HighlightedMenu() const { return Current < 0 ? nullptr : Items[Current].Menu; }

QList<QMenu*> TMenuBar::Menus() const {
    QList<QMenu*> menus;
    for (const TItem& item : Items) menus << item.Menu;
    return menus;
}

void TMenuBar::Popup(QMenu* menu) { Open(ItemOf(menu), true); }

// The first row leaves room for the child window's system menu on the left
// and its buttons on the right; the rows below it have the whole width.
std::vector<QRect> TMenuBar::Flow(int width, int* rows) const {
    const QStyle* skin = style();
    const int margin = skin->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this) +
                       skin->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    const int spacing = skin->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    // The limits of the first row only; later rows run from margin to width - margin. A corner
    // that is not itself hidden keeps its room even while the bar is not on the screen yet.
    int firstLeft = margin, firstRight = width - margin;
    if (const QWidget* left = cornerWidget(Qt::TopLeftCorner); left && !left->isHidden())
        firstLeft += left->sizeHint().width() + spacing;
    if (const QWidget* right = cornerWidget(Qt::TopRightCorner); right && !right->isHidden())
        firstRight -= right->sizeHint().width() + spacing;

    std::vector<QRect> places;
    int row = 0, x = firstLeft;
    for (const TItem& item : Items) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item.Menu->menuAction());
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, item.Menu->title());
        const QSize size = skin->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this);
        const int right = row == 0 ? firstRight : width - margin;
        const int rowLeft = row == 0 ? firstLeft : margin;
        // With width 200, margin 2, no spacing, no corners and items 80 wide, the first two start
        // at 2 and 82. The third would end at 242, beyond 198, and starts the next row at 2. The
        // first item of a row stays there even when it is too wide, so no row is left empty by
        // wrapping.
        if (x > rowLeft && x + size.width() > right) {
            ++row;
            x = margin;
        }
        const int height = qMin(size.height(), RowHeight);
        // Lower items are centred in their row; taller ones were cut to RowHeight above.
        places.emplace_back(x, row * RowHeight + (RowHeight - height) / 2, size.width(), height);
        x += size.width() + spacing;
    }
    *rows = row + 1;
    return places;
}

void TMenuBar::Relayout() {
    int rows = 1;
    const std::vector<QRect> places = Flow(width(), &rows);
    // Flow gives one place for each item, in the same order.
    for (size_t i = 0; i < Items.size(); ++i) Items[i].Rect = places[i];
    for (Qt::Corner corner : Corners)
        if (QWidget* widget = cornerWidget(corner)) {
            // Installing the same filter again does not make it run twice, so this may be repeated
            // at each layout.
            widget->installEventFilter(this);
            KeepCornerInFirstRow(widget);
        }
    // The parent layout is asked for a new height only when the row count changes, not at each
    // layout.
    if (rows != Rows) {
        Rows = rows;
        updateGeometry();
    }
    update();
}

// QMenuBar centres its corner widgets on its whole height.
void TMenuBar::KeepCornerInFirstRow(QWidget* corner) {
    const int top = qMax(0, (RowHeight - corner->height()) / 2);
    // The move sends a Move event that eventFilter answers by calling this again; the comparison
    // ends that loop.
    if (corner->y() != top) corner->move(corner->x(), top);
}

QSize TMenuBar::sizeHint() const try {
    int rows = 1;
    // At the largest width a widget can have, the items stay in one row, so the hint is the
    // unwrapped width.
    const std::vector<QRect> places = Flow(QWIDGETSIZE_MAX, &rows);
    int right = 0;
    // QRect::right() is the last column inside, so an item at 2 that is 80 wide has right() 81 and
    // ends at 82.
    for (const QRect& place : places) right = qMax(right, place.right() + 1);
    return {right, RowHeight};
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return QSize();
}

// No minimum width: a narrow bar wraps its items, and heightForWidth answers with more rows.
QSize TMenuBar::minimumSizeHint() const { return {0, RowHeight}; }

int TMenuBar::heightForWidth(int width) const try {
    int rows = 1;
    Flow(width, &rows);
    return rows * RowHeight;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return RowHeight;
}

// Gives -1 between items, on the corners and on the empty part of a row.
int TMenuBar::ItemAt(const QPoint& pos) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Rect.contains(pos)) return static_cast<int>(i);
    return -1;
}

int TMenuBar::ItemOf(const QMenu* menu) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Menu == menu) return static_cast<int>(i);
    return -1;
}

// Both sides are compared in upper case, so a typed "f" finds "(&F)". When two titles share a
// letter, the first one wins.
int TMenuBar::ItemWithMnemonic(QChar letter) const {
    if (letter.isNull()) return -1;
    for (size_t i = 0; i < Items.size(); ++i)
        if (MnemonicOf(Items[i].Menu->title()) == letter.toUpper())
            return static_cast<int>(i);
    return -1;
}

int TMenuBar::AcceleratorItem(const QKeyEvent* key) const {
    if (!IsAcceleratorKey(key)) return -1;
    return key->text().size() == 1 ? ItemWithMnemonic(key->text()[0]) : -1;
}

void TMenuBar::Highlight(int index) {
    if (Current == index) return;
    Current = index;
    update();
    // An item is told only while the bar itself has the keyboard. With a menu open the focus
    // belongs to the menu's items, and a mouse highlight is no focus at all.
    if (KeyboardMode && hasFocus() && OpenIndex < 0 && index >= 0) TellFocusedItem(this, index);
}

void TMenuBar::Open(int index, bool byKeyboard) {
    if (index < 0) return;
    AltOfChordDown = false;
    // A menu opened by the keyboard holds it as the bar does in keyboard
    // mode: while it is open the control that had the focus no longer has
    // it, and gets it back when the menu closes.
    if (byKeyboard) TakeKeyboard();
    if (OpenIndex >= 0) {
        // Hiding the old menu runs MenuHidden at once. The flag makes it return early; otherwise
        // it would end keyboard mode and give the focus back in the middle of the change.
        Switching = true;
        Items[OpenIndex].Menu->hide();
        Switching = false;
    }
    // Set before Highlight, which would otherwise announce the bar's item, and before popup(), so
    // that focusOutEvent sees an open menu.
    OpenIndex = index;
    Highlight(index);
    update();
    QMenu* menu = Items[index].Menu;
    const QRect& place = Items[index].Rect;
    menu->popup(mapToGlobal(QPoint(place.left(), place.bottom() + 1)));
    // Only a menu opened by the keyboard starts on an entry; with the mouse none is active until
    // pointed at.
    if (byKeyboard) menu->setActiveAction(FirstChoice(menu));
}

void TMenuBar::OpenByAccelerator(int index) {
    Open(index, true);
    // Set after Open, which clears it. With no item to open it stays false.
    AltOfChordDown = index >= 0;
}

// A menu closes when Alt is pressed in it. Under a screen reader Qt holds
// each key press until the reader has seen it and then delivers it again,
// while an accelerator such as Alt+H acts at once: the press of the
// accelerator's own Alt can then reach the menu that the accelerator opened.
// It belongs to the accelerator, not to the open menu.
bool TMenuBar::TakesAltOfOpeningChord(const QKeyEvent* key) {
    if (!AltOfChordDown || !IsAlt(key)) return false;
    // Swallows a single press; the next Alt closes the menu as usual.
    AltOfChordDown = false;
    return true;
}

// Moves the highlight by one item, round the ends, opening the item's menu
// when one was open.
void TMenuBar::Step(int from, int by, bool open) {
    const int count = static_cast<int>(Items.size());
    if (count == 0) return;
    // Without a highlight either direction starts at item 0. With three items, left from 0 gives
    // (-1 % 3 + 3) % 3 = 2, and right from 2 gives 3 % 3 = 0. The added count is needed because %
    // keeps the minus sign in C++.
    const int to = ((from < 0 ? 0 : from + by) % count + count) % count;
    if (open)
        Open(to, true);
    else
        Highlight(to);
}

void TMenuBar::MenuHidden(int index) {
    // Ignores a menu hidden to make way for another, and one that is no longer the open one.
    if (Switching || index != OpenIndex) return;
    OpenIndex = -1;
    // Set by Esc in HandleMenuKey: the keyboard stays on the bar, on the item whose menu closed.
    // It is cleared at once so that the next closing is judged afresh.
    if (BackToBar) {
        BackToBar = false;
        EnterKeyboardMode(index);
        return;
    }
    // A menu opened by the keyboard gives the focus back; after one opened by the mouse, the item
    // under the pointer lights up.
    if (KeyboardMode)
        LeaveKeyboardMode();
    else
        Highlight(ItemAt(mapFromGlobal(QCursor::pos())));
    update();
}

void TMenuBar::EnterKeyboardMode(int index) {
    TakeKeyboard();
    // After Esc the item is still highlighted, and Highlight would return without telling it, so
    // it is told here.
    if (Current == index)
        TellFocusedItem(this, index);
    else
        Highlight(index);
}

void TMenuBar::TakeKeyboard() {
    KeyboardMode = true;
    // When the bar already has the focus, the remembered control must stay; stepping from menu to
    // menu comes here each time.
    if (hasFocus()) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused != this) FocusBefore = focused;
    setFocus(Qt::MenuBarFocusReason);
}

void TMenuBar::LeaveKeyboardMode() {
    // Cleared before the focus moves, because the focusOutEvent that follows would otherwise call
    // this method again.
    KeyboardMode = false;
    Highlight(-1);
    // If the focus has already gone to another control, it is left there and not pulled back to
    // the remembered one.
    if (hasFocus() && FocusBefore) FocusBefore->setFocus(Qt::MenuBarFocusReason);
    FocusBefore = nullptr;
}

// Here and in the other handlers the try block covers the whole function, since Qt does not
// support exceptions thrown through its event delivery.
bool TMenuBar::event(QEvent* event) try {
    switch (event->type()) {
    case QEvent::Shortcut: {
        const int id = static_cast<QShortcutEvent*>(event)->shortcutId();
        if (id == F10Shortcut) {
            // F10 toggles keyboard mode, starting at the first item. While a menu opened by the
            // mouse is showing it does nothing, but the event still counts as handled.
            if (KeyboardMode)
                LeaveKeyboardMode();
            else if (OpenIndex < 0)
                EnterKeyboardMode(0);
            return true;
        }
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].Shortcut == id) {
                OpenByAccelerator(static_cast<int>(i));
                return true;
            }
        break;
    }
    case QEvent::ShortcutOverride:
        // In keyboard mode the bar's own keys come before any shortcut.
        if (KeyboardMode && IsBarKey(static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the key as an ordinary press, which
            // keyPressEvent then handles.
            event->accept();
            return true;
        }
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange: {
        // QMenuBar goes first: it places the corner widgets its own way, and Relayout then
        // corrects them.
        const bool handled = QMenuBar::event(event);
        Relayout();
        return handled;
    }
    default: break;
    }
    return QMenuBar::event(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return true;
}

bool TMenuBar::eventFilter(QObject* watched, QEvent* event) try {
    for (Qt::Corner corner : Corners)
        if (watched == cornerWidget(corner)) {
            const QEvent::Type type = event->type();
            // A corner moved by QMenuBar is put back into the first row. Showing, hiding or
            // resizing it changes the room of the first row and needs a whole layout.
            if (type == QEvent::Move) KeepCornerInFirstRow(cornerWidget(corner));
            if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize)
                Relayout();
        }
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && ItemOf(menu) >= 0) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The bar's Alt+letter, while a menu holds the keyboard.
            if (const int index = AcceleratorItem(static_cast<QKeyEvent*>(event)); index >= 0) {
                OpenByAccelerator(index);
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (TakesAltOfOpeningChord(static_cast<QKeyEvent*>(event))) return true;
            if (HandleMenuKey(menu, static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease:
            // The chord is over once Alt is released, so a later press of Alt is the user's own
            // and reaches the menu.
            if (IsAlt(static_cast<QKeyEvent*>(event))) AltOfChordDown = false;
            break;
        case QEvent::MouseMove:
            FollowMouseFromMenu(menu, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseButtonPress: {
            // A press on the open item closes its menu and must not open it again.
            const QPoint on = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Qt would replay the press that closed the popup to the bar below it, and
            // mousePressEvent would open the same menu.
            if (rect().contains(on) && ItemAt(on) == ItemOf(menu))
                menu->setAttribute(Qt::WA_NoMouseReplay);
            break;
        }
        default: break;
        }
    }
    return QMenuBar::eventFilter(watched, event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}

// The keys of an open menu that reach beyond it: left and right go to the
// neighbouring menus, Esc back to the bar.
bool TMenuBar::HandleMenuKey(QMenu* menu, QKeyEvent* key) {
    const int index = ItemOf(menu);
    switch (key->key()) {
    case Qt::Key_Left: Step(index, -1, true); return true;
    case Qt::Key_Right: {
        const QAction* active = menu->activeAction();
        // An active entry with a submenu keeps the right arrow, so that QMenu opens the submenu.
        if (active && active->menu()) return false;
        Step(index, 1, true);
        return true;
    }
    // Returns false so that QMenu still closes itself; MenuHidden then reads the flag.
    case Qt::Key_Escape: BackToBar = true; return false;
    default: return false;
    }
}

// While a menu is open it holds the mouse; moving onto another item of the
// bar opens that item's menu instead.
void TMenuBar::FollowMouseFromMenu(QMenu* menu, const QPoint& globalPos) {
    const int over = ItemAt(mapFromGlobal(globalPos));
    // The popup can overlap the bar's items; while the pointer is over the popup, an item beneath
    // it must not open.
    if (over >= 0 && over != ItemOf(menu) && !menu->geometry().contains(globalPos)) Open(over, false);
}

void TMenuBar::paintEvent(QPaintEvent* event) try {
    // The menus are not added to QMenuBar's own actions, so the base paints the bar and the items
    // are drawn over it.
    QMenuBar::paintEvent(event);
    QPainter painter(this);
    for (size_t i = 0; i < Items.size(); ++i) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, Items[i].Menu->menuAction());
        option.rect = Items[i].Rect;
        // QMenuBar's own idea of the selected item is dropped; only Current and OpenIndex decide.
        option.state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
        if (static_cast<int>(i) == Current) option.state |= QStyle::State_Selected;
        if (static_cast<int>(i) == OpenIndex) option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
    }
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuBar::resizeEvent(QResizeEvent* event) try {
    QMenuBar::resizeEvent(event);
    Relayout();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuBar::mousePressEvent(QMouseEvent* event) try {
    if (event->button() != Qt::LeftButton) return;
    const int index = ItemAt(event->position().toPoint());
    if (index < 0) {
        if (KeyboardMode) LeaveKeyboardMode();
        return;
    }
    // Done before Open, since leaving clears the highlight that Open sets. The menu then closes by
    // the mouse rules in MenuHidden.
    if (KeyboardMode) LeaveKeyboardMode();
    Open(index, false);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuBar::mouseMoveEvent(QMouseEvent* event) try {
    // While a menu is open its mouse moves come through eventFilter, and in keyboard mode the
    // arrows own the highlight.
    if (OpenIndex < 0 && !KeyboardMode) Highlight(ItemAt(event->position().toPoint()));
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuBar::leaveEvent(QEvent* event) try {
    if (OpenIndex < 0 && !KeyboardMode) Highlight(-1);
    QMenuBar::leaveEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMenuBar::keyPressEvent(QKeyEvent* event) try {
    if (!KeyboardMode) return QMenuBar::keyPressEvent(event);
    switch (event->key()) {
    // Moves only the highlight; the arrows open menus on the way only when one was already open.
    case Qt::Key_Left: Step(Current, -1, false); return;
    case Qt::Key_Right: Step(Current, 1, false); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Open(Current, true); return;
    case Qt::Key_Escape:
    case Qt::Key_F10: LeaveKeyboardMode(); return;
    default: break;
    }
    const QString text = event->text();
    // In keyboard mode a letter works without Alt. Keys that match no item beep.
    const int index = text.size() == 1 ? ItemWithMnemonic(text[0]) : -1;
    if (index >= 0)
        Open(index, true);
    else
        QApplication::beep();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

// Leaving the bar for another control ends keyboard mode; opening a menu does not.
void TMenuBar::focusOutEvent(QFocusEvent* event) try {
    QMenuBar::focusOutEvent(event);
    // QMenu popups take the focus with their own reason, which must not end keyboard mode.
    if (KeyboardMode && OpenIndex < 0 && event->reason() != Qt::PopupFocusReason)
        LeaveKeyboardMode();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}
