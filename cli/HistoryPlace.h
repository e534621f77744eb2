// Where interactive sessions keep their history, after the XDG base
// directory rules: $XDG_STATE_HOME/pelnix/history, with ~/.local/state when
// XDG_STATE_HOME is unset, empty or not an absolute path.
#pragma once

#include <string>

namespace pelnix::cli {

// The folder for the given values of XDG_STATE_HOME and HOME (either may be
// null); empty when neither gives one.
std::string HistoryFolder(const char* stateHome, const char* home);

inline constexpr const char* HistoryFileName = "history";

// Makes the folder and any missing parents, for the user alone. The reason
// for a failure, or empty when the folder is there and can take files.
std::string PrepareFolder(const std::string& path);

}  // namespace pelnix::cli
