// THistoryWindow: the calculations of this run in a modeless window beside
// the frame, newest first, one line each: the expression and its result or
// error message. Enter or a double-click puts an entry's expression into the
// expression box and closes nothing; Ctrl+C copies the selected entries as
// lines "expression = result"; Delete removes them; 清空(E) removes all.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TCalculationHistory;
struct THistoryEntry;

class THistoryWindow : public QDialog {
    Q_OBJECT

public:
    // recall puts an expression into the expression box and answers whether
    // it could.
    using TRecall = std::function<bool(const QString& expression)>;

    THistoryWindow(TCalculationHistory* history, TRecall recall, QWidget* parent);

    // The longest expression, and result or message, a line shows; the list
    // shortens it further in the middle to its width.
    static constexpr qsizetype LongestShownPart = 300;
    // An entry as Ctrl+C copies it, and as its line and assistive
    // technology show it.
    static QString CopiedLine(const THistoryEntry& entry);
    static QString ShownLine(const THistoryEntry& entry);
    static QString SpokenLine(const THistoryEntry& entry);

    QLabel* lEntries;
    QListWidget* Entries;
    QPushButton* bClear;
    QPushButton* bClose;

    // Shows the window beside frame the first time, and brings it forward
    // with the newest entry current when none is.
    void ShowBeside(const QWidget* frame);
    void RecallCurrent();
    void CopySelected() const;
    void DeleteSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill();
    std::vector<std::uint64_t> SelectedIds() const;
    const THistoryEntry* EntryOf(const QListWidgetItem* item) const;
    void RecallEntry(const QListWidgetItem* item);
    void TellCurrentEntry();

    // The calculator, which owns the history, may go before its frame's windows.
    QPointer<TCalculationHistory> History;
    TRecall Recall;
    bool Placed = false;
};
