// When a window becomes active again, as the frame does when a dialog over it
// closes, Qt tells assistive technology of the control that gets the focus
// back before it tells of the window's activation. A screen reader drops
// focus news from a window that is not active yet, and then names the window
// alone. The filter tells of that control once more, after the activation,
// whichever key opened and closed the dialog.
#pragma once

#include <QObject>

class QCoreApplication;

class TFocusAfterActivation : public QObject {
public:
    // Watches the windows of application, and goes with it.
    static void Install(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
