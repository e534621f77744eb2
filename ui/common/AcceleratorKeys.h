// Alt with a character key is a command, an accelerator, and never typed
// text, in every text box of the program, whether or not a control answers to
// that letter. Accelerators are matched before the key reaches a widget; what
// is left of such a key press is dropped here.
#pragma once

#include <QObject>

class QCoreApplication;

class TAcceleratorKeys : public QObject {
    Q_OBJECT

public:
    // Watches the key presses of every widget of the application.
    static void Install(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
