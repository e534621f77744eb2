// A filter for what is typed into a text box: it sees each typed character
// before the box does and discards the ones it refuses. A character is typed
// whether it comes in a key press or in an input method's commit (also the
// commit of an open composition when the focus leaves the box); the pre-edit
// text shown while composing is left alone. Pasted text still gets in.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QInputMethodEvent;
class QWidget;

class TTypedCharFilter : public QObject {
    Q_OBJECT

public:
    // Whether a key pressed with Control (and without Alt) is filtered too. A
    // box whose refused characters are all printable lets such keys through,
    // for they type control characters (Ctrl+V pastes) whatever text the
    // platform reports for them.
    enum TControlKeys { ControlKeysPass, ControlKeysFiltered };

    // passes decides each character; a refused one is dropped.
    TTypedCharFilter(QWidget* box, std::function<bool(QChar)> passes,
                     TControlKeys controlKeys = ControlKeysPass);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The characters of typed that pass, in order.
    QString Passing(const QString& typed) const;
    bool FilterKey(QKeyEvent* key);
    void FilterCommit(QInputMethodEvent* input) const;

    QWidget* Box;
    std::function<bool(QChar)> Passes;
    TControlKeys ControlKeys;
};
