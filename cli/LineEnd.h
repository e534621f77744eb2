// Where a line of outside text ends.
#pragma once

#include <string>

namespace pelnix::cli {

// A line ends at LF, and one CR right before that LF belongs to the line end:
// on Windows, cmd's and PowerShell's pipes and Notepad's files end their lines
// with CR LF. A CR anywhere else stays in the line, an illegal character to the
// engine. Call it on a line that ended at an LF, with the LF already taken off.
inline void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace pelnix::cli
