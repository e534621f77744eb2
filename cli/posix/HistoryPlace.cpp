/*
 * Picks the history folder from the environment and gets it ready for use. HistoryPlace only
 * builds a path or gives the reason for having none; PrepareFolder is what touches the disk, and
 * its empty result means success.
 */
#include "HistoryPlace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnix::cli {

namespace {
// An unset variable (null) and a relative path are both passed over.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }
}  // namespace

THistoryPlace HistoryPlace() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (IsAbsolute(stateHome)) return {std::string(stateHome) + "/pelnix", {}};
    if (IsAbsolute(home)) return {std::string(home) + "/.local/state/pelnix", {}};
    return {{}, "neither XDG_STATE_HOME nor HOME names a folder for it"};
}

std::string HistoryFile(const std::string& folder) { return folder + "/history"; }

std::string PrepareFolder(const std::string& path) {
    // Each missing folder on the way is made in turn, as mkdir -p does.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        // For "/home/a/x" the parts are "/home", "/home/a" and, once find gives npos, the whole
        // path. The search starts at 1 to step over the root.
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    // A folder that was there already may still refuse new files.
    if (::access(path.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

}  // namespace pelnix::cli
