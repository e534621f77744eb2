// The calculations of this run: each Calculate that ended, with a value or
// with an error, as one entry. Kept in memory only, never written anywhere,
// and bounded: at most MostEntries entries, and at most MostCharacters
// characters in all the entries but the newest, which is always kept whole
// so that the calculation just made can be recalled whatever its size.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

struct THistoryEntry {
    // Tells an entry apart from every other of the run, also after removals.
    std::uint64_t Id = 0;
    // The expression as it was sent; once Shortened, only its head and tail.
    QString Expression;
    // The value as the result box shows it, or the error's message as the
    // error box shows it.
    QString Outcome;
    bool Failed = false;
    // An expression no longer whole is shown and copied as kept, but never
    // recalled: it is not the text that was calculated.
    bool Shortened = false;
    QDateTime At;
};

class TCalculationHistory : public QObject {
    Q_OBJECT

public:
    explicit TCalculationHistory(QObject* parent = nullptr);

    static constexpr int MostEntries = 1000;
    // An expression or outcome longer than this is kept whole only while its
    // entry is the newest; then its middle goes.
    static constexpr qsizetype LongestKeptWhole = 64 * 1024;
    // The characters of all entries but the newest (two bytes each): the
    // oldest entries go first when there are more.
    static constexpr qsizetype MostCharacters = 2 * 1024 * 1024;

    // One ended calculation. The same expression as the newest entry's
    // updates that entry instead: a repeat is one entry.
    void Add(const QString& expression, const QString& outcome, bool failed);
    void Remove(const std::vector<std::uint64_t>& ids);
    void Clear();

    // Oldest first.
    const std::deque<THistoryEntry>& Entries() const { return entries; }
    const THistoryEntry* Find(std::uint64_t id) const;
    // The characters held by the entries but the newest.
    qsizetype OlderCharacters() const;

signals:
    // Any change: an entry added, updated or removed.
    void Changed();

private:
    void Shorten(THistoryEntry& entry) const;
    void KeepWithinBounds();

    std::deque<THistoryEntry> entries;
    std::uint64_t lastId = 0;
};
