// Alt with a character key is a command, an accelerator, and never typed
// text, in every text box of the program, whether or not a control answers to
// that letter. Accelerators are matched before the key reaches a widget; what
// is left of such a key press is dropped here.
#pragma once

#include <QObject>

class QCoreApplication;
class QKeyEvent;
class QString;

// Alt with a printable character and without Control (Control with Alt
// stands for AltGr, which types the third character of a key on many
// keyboards).
bool IsAcceleratorKey(const QKeyEvent* key);

// A caption as assistive tools read it: the accelerator marks removed, "&&"
// read as "&".
QString WithoutAcceleratorMarks(const QString& caption);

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
