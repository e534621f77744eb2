// TMenuBar: the frame's menu bar. When the frame is too narrow for one row of
// items, the items that do not fit move to a new row and the bar grows by a
// row, instead of hiding behind a chevron. It stays a QMenuBar, so that the
// maximised child window's system menu and buttons join it at the ends of its
// first row, but it lays out, paints and drives its items itself: Alt with an
// item's letter opens its menu, F10 highlights the first item, the arrows move
// among the items and through the open menus, Esc steps back.
#pragma once

#include <QMenuBar>
#include <QPointer>
#include <vector>

class QKeyEvent;

class TMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit TMenuBar(QWidget* parent = nullptr);

    // The height of one row of items.
    static constexpr int RowHeight = 23;

    // Adds a drop-down menu whose title marks its accelerator with "&".
    QMenu* AddMenu(const QString& title);
    // Where the item of menu stands on the bar; empty when it is not on it.
    QRect ItemRect(const QMenu* menu) const;
    int RowCount() const;
    // The item shown highlighted, or null.
    QMenu* HighlightedMenu() const;
    QList<QMenu*> Menus() const;
    // Opens the menu of an item as the keyboard does.
    void Popup(QMenu* menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct TItem {
        QMenu* Menu;
        int Shortcut;
        QRect Rect;
    };

    // The items' places for a bar of this width, and the number of rows.
    std::vector<QRect> Flow(int width, int* rows) const;
    void Relayout();
    void KeepCornerInFirstRow(QWidget* corner);
    int ItemAt(const QPoint& pos) const;
    int ItemOf(const QMenu* menu) const;
    int ItemWithMnemonic(QChar letter) const;
    // The item whose accelerator the key is, or -1.
    int AcceleratorItem(const QKeyEvent* key) const;
    void Highlight(int index);
    void Open(int index, bool byKeyboard);
    // Opens a menu for its Alt+letter.
    void OpenByAccelerator(int index);
    bool TakesAltOfOpeningChord(const QKeyEvent* key);
    void Step(int from, int by, bool open);
    void MenuHidden(int index);
    void EnterKeyboardMode(int index);
    // Keyboard mode with the focus on the bar, noting where it came from.
    void TakeKeyboard();
    void LeaveKeyboardMode();
    bool HandleMenuKey(QMenu* menu, QKeyEvent* key);
    void FollowMouseFromMenu(QMenu* menu, const QPoint& globalPos);

    std::vector<TItem> Items;
    int Rows = 1;
    int Current = -1;
    int OpenIndex = -1;
    bool KeyboardMode = false;
    // Set while one menu closes so that the next can open, and when Esc closes
    // a menu to return to the highlighted item.
    bool Switching = false;
    bool BackToBar = false;
    // Set from a menu's opening by its Alt+letter until that Alt is let go.
    bool AltOfChordDown = false;
    int F10Shortcut = 0;
    QPointer<QWidget> FocusBefore;
};
