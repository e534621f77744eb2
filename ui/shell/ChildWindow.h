// TChildWindow: the calculator's frame inside the workspace. Its close box
// minimises it, as the platform does for a child window with a minimise box,
// and a change of its state keeps the keyboard focus in the control that had
// it. It answers the standard keys of a child window wherever the focus is in
// the frame: Ctrl+F5 restores it, Ctrl+F10 maximises it and Alt+- opens its
// system menu.
#pragma once

#include <QMdiSubWindow>

class TChildWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TChildWindow(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
