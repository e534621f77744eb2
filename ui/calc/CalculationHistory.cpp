/*
 * Keeps calculations in a deque, oldest at the front and newest at the back, so an entry's age is
 * its position. Add either rewrites the back entry or shortens it and pushes a new one, then trims
 * from the front before it emits Changed, so that listeners see the deque within its bounds.
 * Remove and Clear emit Changed only if something went.
 */
#include "calc/CalculationHistory.h"

#include <algorithm>

#include "common/MiddleShortening.h"

namespace {
qsizetype CharactersOf(const THistoryEntry& entry) {
    return entry.Expression.size() + entry.Outcome.size();
}
}  // namespace

TCalculationHistory::TCalculationHistory(QObject* parent) : QObject(parent) {}

void TCalculationHistory::Add(const QString& expression, const QString& outcome, bool failed) {
    const QDateTime now = QDateTime::currentDateTime();
    if (!entries.empty() && entries.back().Expression == expression) {
        THistoryEntry& newest = entries.back();
        newest.Outcome = outcome;
        newest.Failed = failed;
        newest.At = now;
    } else {
        // The entry stops being the newest here, so it is cut before KeepWithinBounds counts its
        // characters.
        if (!entries.empty()) Shorten(entries.back());
        // The first id is 1, and Clear does not reset lastId, so a held id cannot come to mean
        // another entry.
        entries.push_back({++lastId, expression, outcome, failed, false, now});
    }
    KeepWithinBounds();
    emit Changed();
}

void TCalculationHistory::Shorten(THistoryEntry& entry) const {
    if (entry.Expression.size() > LongestKeptWhole) {
        entry.Expression = ShortenedInTheMiddle(entry.Expression, LongestKeptWhole);
        entry.Shortened = true;
    }
    if (entry.Outcome.size() > LongestKeptWhole)
        entry.Outcome = ShortenedInTheMiddle(entry.Outcome, LongestKeptWhole);
    // A shortened text would otherwise still hold the whole one's memory.
    entry.Expression.squeeze();
    entry.Outcome.squeeze();
}

qsizetype TCalculationHistory::OlderCharacters() const {
    qsizetype characters = 0;
    // Written as i + 1 because size() - 1 would wrap around on an empty deque.
    for (size_t i = 0; i + 1 < entries.size(); ++i) characters += CharactersOf(entries[i]);
    return characters;
}

void TCalculationHistory::KeepWithinBounds() {
    while (entries.size() > static_cast<size_t>(MostEntries)) entries.pop_front();
    qsizetype older = OlderCharacters();
    // Subtracting each dropped entry saves a recount; stopping at one entry spares the newest.
    while (entries.size() > 1 && older > MostCharacters) {
        older -= CharactersOf(entries.front());
        entries.pop_front();
    }
}

void TCalculationHistory::Remove(const std::vector<std::uint64_t>& ids) {
    const auto removed = std::erase_if(entries, [&](const THistoryEntry& entry) {
        return std::find(ids.begin(), ids.end(), entry.Id) != ids.end();
    });
    if (removed > 0) emit Changed();
}

void TCalculationHistory::Clear() {
    if (entries.empty()) return;
    entries.clear();
    emit Changed();
}

const THistoryEntry* TCalculationHistory::Find(std::uint64_t id) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const THistoryEntry& entry) { return entry.Id == id; });
    // Points into the deque, so it must not be kept across Remove or Clear.
    return found == entries.end() ? nullptr : &*found;
}
