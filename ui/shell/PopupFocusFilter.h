// A menu that opens takes the keyboard, and the window it opens from hears
// that its focus went to the menu and, when the menu closes, that it came
// back. Qt tells assistive technology of each such change as the window being
// activated, although it stays the active window throughout, and a screen
// reader then leaves the open menu for the window and reads its title. The
// filter keeps those two focus changes from the window, whichever window the
// menu (a menu bar's, a text box's context menu) belongs to; a real
// activation is still told, by the activation event itself.
#pragma once

#include <QObject>
#include <QPointer>

class QCoreApplication;
class QWindow;

class TPopupFocusFilter : public QObject {
public:
    // Filters the windows of application, and goes with it.
    static void Install(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // The window whose focus is with a menu, while it is.
    QPointer<QWindow> FocusWithPopup;
};
