// TChildWindow: the calculator's frame inside the workspace. Its close box
// minimises it, as the platform does for a child window with a minimise box,
// and a change of its state keeps the keyboard focus in the control that had
// it.
#pragma once

#include <QMdiSubWindow>

class TChildWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
