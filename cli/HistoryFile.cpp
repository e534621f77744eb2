/*
 * Finds and prepares the history file, then appends the entered lines to it. An empty path is the
 * shared sign for no history: PreparedHistoryFile returns it after reporting why, and Enter does
 * nothing while it is set.
 */
#include "HistoryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "HistoryPlace.h"
#include "Streams.h"

namespace pelnix::cli {

void ReportHistoryNotKept(const std::string& reason) {
    WriteErrorText("pelnix-eval: the history is not kept: " + reason + "\n");
}

std::string PreparedHistoryFile() {
    const THistoryPlace place = HistoryPlace();
    if (place.Folder.empty()) {
        ReportHistoryNotKept(place.Missing);
        return {};
    }
    if (const std::string reason = PrepareFolder(place.Folder); !reason.empty()) {
        ReportHistoryNotKept("cannot use the folder '" + place.Folder + "': " + reason);
        return {};
    }
    return HistoryFile(place.Folder);
}

void THistoryFile::Enter(const std::string& line) {
    if (path_.empty()) return;
    std::FILE* file = OpenFile(path_, "ab");
    bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                   std::fputc('\n', file) != EOF;
    // Taken before fclose, which can overwrite the reason of a failed write.
    const int error = errno;
    // Buffered bytes may reach the file only at this point, so a full disk can first show here.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        ReportHistoryNotKept("cannot write '" + path_ + "': " + std::strerror(error ? error : errno));
        path_.clear();
    }
}

}  // namespace pelnix::cli
