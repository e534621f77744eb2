// Recall of earlier expressions in the expression box, as a shell recalls
// its earlier commands: Ctrl+Up puts the previous entry's expression into
// the box, Ctrl+Down the next, and past the newest the text that was in the
// box before recalling began comes back unchanged. Entries that would show
// the text already there, or the text typed before recalling, are passed
// over, so that every step changes what the box shows. Each recall is one
// step of the box's undo history.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QPlainTextEdit;
class TCalculationHistory;

class THistoryRecall : public QObject {
    Q_OBJECT

public:
    THistoryRecall(QPlainTextEdit* box, const TCalculationHistory* history);

    // One step back or forward; answer whether the box changed.
    bool Older();
    bool Newer();
    // Puts text into the box as one undo step, as a recall does, and ends any
    // stepping. Refused (with a beep) while the box takes no input.
    bool Put(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text shown is from here on the text typed: stepping starts anew.
    void EndStepping();
    // Whether the entry may be shown next, the box showing shown.
    bool Recallable(size_t index, const QString& shown) const;
    void Replace(const QString& text);

    QPlainTextEdit* Box;
    const TCalculationHistory* History;
    // While stepping: the box's text before the first step, and the index of
    // the entry shown (the number of entries for the typed text).
    std::optional<QString> Typed;
    size_t Shown = 0;
    bool Replacing = false;
};
