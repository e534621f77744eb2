// List files: the lines of both lists in one text file, one a line.
#pragma once

#include <string>
#include <vector>

#include "ListLines.h"

namespace pelnix::cli {

// Appends the file's lines to their lists in order. Blank lines and lines
// that start with "#" are skipped. TUsageError for a line without "=" (naming
// the file and the line number) and for a file that cannot be read.
void ReadListFile(const std::string& path, TLists& lists);

// The lists as a list file reads them back. A line that would come back into
// the other list, or not at all, is left out and named in leftOut.
std::string ListFileText(const TLists& lists, std::vector<std::string>& leftOut);

// Writes text to the file at path; TIoError "cannot write PATH" on failure.
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace pelnix::cli
