/*
 * Steps through the history's expressions inside the text box. Older and Newer share Typed, set
 * only while stepping, and Shown, the index their search starts from. Ctrl+Up and Ctrl+Down reach
 * them through the event filter, and they change the box through Replace. Any other change of the
 * text or the entries ends the stepping, so that Shown is not applied to a list that has changed.
 */
#include "calc/HistoryRecall.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "calc/Beep.h"
#include "calc/CalculationHistory.h"
#include "common/ErrorBox.h"

THistoryRecall::THistoryRecall(QPlainTextEdit* box, const TCalculationHistory* history)
    : QObject(box), Box(box), History(history) {
    box->installEventFilter(this);
    // An edit of the user's own, or any change of the entries, makes the
    // text in the box the one typed.
    connect(box, &QPlainTextEdit::textChanged, this, [this] {
        if (!Replacing) EndStepping();
    });
    connect(history, &TCalculationHistory::Changed, this, [this] { EndStepping(); });
}

void THistoryRecall::EndStepping() { Typed.reset(); }

bool THistoryRecall::Recallable(size_t index, const QString& shown) const {
    const THistoryEntry& entry = History->Entries()[index];
    // Reads *Typed, so it may be called only while stepping; Older sets Typed first and Newer
    // returns early without it.
    return !entry.Shortened && entry.Expression != *Typed && entry.Expression != shown;
}

bool THistoryRecall::Older() {
    const auto& entries = History->Entries();
    if (!Typed) {
        Typed = Box->toPlainText();
        Shown = entries.size();
    }
    const QString shown = Box->toPlainText();
    // With three entries and nothing recalled yet, Shown is 3 and the first index tried is 2. With
    // Shown at 0 the body does not run.
    for (size_t index = Shown; index-- > 0;) {
        if (!Recallable(index, shown)) continue;
        Shown = index;
        Replace(entries[index].Expression);
        return true;
    }
    // No entry has been shown yet, so the text kept above is dropped again. After a successful
    // step it stays, for Newer to bring back.
    if (Shown == entries.size()) EndStepping();
    return false;
}

bool THistoryRecall::Newer() {
    if (!Typed) return false;
    const auto& entries = History->Entries();
    const QString shown = Box->toPlainText();
    for (size_t index = Shown + 1; index < entries.size(); ++index) {
        if (!Recallable(index, shown)) continue;
        Shown = index;
        Replace(entries[index].Expression);
        return true;
    }
    // Copied first, since EndStepping empties Typed.
    const QString typed = *Typed;
    EndStepping();
    if (typed == shown) return false;
    Replace(typed);
    return true;
}

bool THistoryRecall::Put(const QString& text) {
    if (!Box->isEnabled()) {
        Beep();
        return false;
    }
    EndStepping();
    if (text != Box->toPlainText()) Replace(text);
    return true;
}

// Selecting everything and typing over it in one edit block is one undo step.
void THistoryRecall::Replace(const QString& text) {
    // The edit emits textChanged; the flag keeps that handler from ending the stepping.
    Replacing = true;
    QTextCursor cursor(Box->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    Box->setTextCursor(cursor);
    Box->ensureCursorVisible();
    Replacing = false;
}

bool THistoryRecall::eventFilter(QObject* watched, QEvent* event) try {
    if (watched != Box || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys can carry the keypad flag, so it is ignored. Ctrl+Shift+Up does not match and
    // goes to the box.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    if (key->key() == Qt::Key_Up) {
        Older();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        Newer();
        return true;
    }
    return false;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}
