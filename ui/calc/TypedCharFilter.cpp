#include "calc/TypedCharFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

TTypedCharFilter::TTypedCharFilter(QLineEdit* box, std::function<bool(QChar)> passes)
    : QObject(box), Box(box), Passes(std::move(passes)) {
    box->installEventFilter(this);
}

QString TTypedCharFilter::Passing(const QString& typed) const {
    QString passing;
    for (QChar ch : typed)
        if (Passes(ch)) passing += ch;
    return passing;
}

bool TTypedCharFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Box) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Control with a letter types a control character (Ctrl+V pastes),
        // whatever text the platform reports for it.
        const auto mods = key->modifiers();
        if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier)) return false;
        const QString typed = key->text();
        const QString passing = Passing(typed);
        if (passing == typed) return false;
        // Keep the characters that pass when one event types several.
        if (!passing.isEmpty()) Box->insert(passing);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString typed = input->commitString();
        const QString passing = Passing(typed);
        if (passing != typed)
            input->setCommitString(passing, input->replacementStart(), input->replacementLength());
    }
    return false;
}
