// The history file of an interactive session: where it is, and a history
// kept as lines appended to it, for a session whose line editor keeps its
// own history in memory (a Windows console).
#pragma once

#include <string>

#include "SessionLoop.h"

namespace pelnix::cli {

// Says on standard error that the history is not kept, and why.
void ReportHistoryNotKept(const std::string& reason);

// The path of this user's history file, its folder made when missing; empty,
// once reported, when there is none to be had.
std::string PreparedHistoryFile();

// Each line entered is appended to the file at once, so that it is kept
// however the session ends. A file that cannot be written is reported once
// and the session goes on without it.
class THistoryFile : public TLineHistory {
public:
    explicit THistoryFile(std::string path) : path_(std::move(path)) {}
    void Enter(const std::string& line) override;

private:
    std::string path_;  // empty once the history is not kept
};

}  // namespace pelnix::cli
