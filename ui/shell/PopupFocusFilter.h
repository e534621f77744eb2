// A menu that opens takes the keyboard, and the frame's window hears that its
// focus went to the menu and, when the menu closes, that it came back. Qt
// tells assistive technology of each such change as the frame being
// activated, although the frame stays the active window throughout, and a
// screen reader then leaves the open menu for the frame and reads its title.
// The filter keeps those two focus changes from the frame's window; a real
// activation is still told, by the activation event itself.
#pragma once

#include <QObject>

class QWindow;

class TPopupFocusFilter : public QObject {
public:
    // Filters window, and goes with it.
    static void Install(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TPopupFocusFilter(QObject* parent) : QObject(parent) {}

    // Set while the window's focus is with one of the application's menus.
    bool FocusWithPopup = false;
};
