#include "HistoryPlace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnix::cli {

namespace {
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }
}  // namespace

std::string HistoryFolder(const char* stateHome, const char* home) {
    if (IsAbsolute(stateHome)) return std::string(stateHome) + "/pelnix";
    if (IsAbsolute(home)) return std::string(home) + "/.local/state/pelnix";
    return {};
}

std::string PrepareFolder(const std::string& path) {
    // Each missing folder on the way is made in turn, as mkdir -p does.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    if (::access(path.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

}  // namespace pelnix::cli
