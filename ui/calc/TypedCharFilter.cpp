#include "calc/TypedCharFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "common/ErrorBox.h"

TTypedCharFilter::TTypedCharFilter(QWidget* box, std::function<bool(QChar)> passes,
                                   TControlKeys controlKeys)
    : QObject(box), Box(box), Passes(std::move(passes)), ControlKeys(controlKeys) {
    box->installEventFilter(this);
}

QString TTypedCharFilter::Passing(const QString& typed) const {
    QString passing;
    for (QChar ch : typed)
        if (Passes(ch)) passing += ch;
    return passing;
}

bool TTypedCharFilter::eventFilter(QObject* watched, QEvent* event) try {
    if (watched != Box) return false;
    if (event->type() == QEvent::KeyPress) return FilterKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::InputMethod) FilterCommit(static_cast<QInputMethodEvent*>(event));
    return false;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}

bool TTypedCharFilter::FilterKey(QKeyEvent* key) {
    const auto mods = key->modifiers();
    if (ControlKeys == ControlKeysPass && mods.testFlag(Qt::ControlModifier) &&
        !mods.testFlag(Qt::AltModifier))
        return false;
    const QString typed = key->text();
    const QString passing = Passing(typed);
    if (passing == typed) return false;
    // The characters that pass still go in when one event types several; the
    // box sees them as one key press of its own, which passes this filter.
    if (!passing.isEmpty()) {
        QKeyEvent rest(key->type(), key->key(), mods, passing, key->isAutoRepeat());
        QCoreApplication::sendEvent(Box, &rest);
    }
    return true;
}

// The commit string is rewritten in place: the event's pre-edit text and
// attributes, and the range it replaces, stay as the input method sent them.
void TTypedCharFilter::FilterCommit(QInputMethodEvent* input) const {
    const QString typed = input->commitString();
    const QString passing = Passing(typed);
    if (passing != typed)
        input->setCommitString(passing, input->replacementStart(), input->replacementLength());
}
