// Where interactive sessions keep their history: on Linux after the XDG base
// directory rules, $XDG_STATE_HOME/pelnix/history, with ~/.local/state when
// XDG_STATE_HOME is unset, empty or not an absolute path; on Windows
// %LOCALAPPDATA%\Pelnix\history.
#pragma once

#include <string>

namespace pelnix::cli {

struct THistoryPlace {
    std::string Folder;   // empty when there is none
    std::string Missing;  // why there is none
};

// The place for this user, from the environment.
THistoryPlace HistoryPlace();

// The history file in the folder.
std::string HistoryFile(const std::string& folder);

// Makes the folder and any missing parents, for the user alone. The reason
// for a failure, or empty when the folder is there and can take files.
std::string PrepareFolder(const std::string& path);

}  // namespace pelnix::cli
