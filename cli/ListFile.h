// List files named on pelnix-eval's command line and by :save. Their text is
// read and made by ListFileFormat.h, as the window's are.
#pragma once

#include <string>
#include <vector>

#include "ListFileFormat.h"
#include "ListLines.h"

namespace pelnix::cli {

using pelnix::ListFileText;

// Appends the file's lines to their lists in order. Blank lines and lines
// that start with "#" are skipped. TUsageError for a line that would not read
// into a list (naming the file, the line number and the reason) and for a file
// that cannot be read (missing, not UTF-8, larger than ListFileSizeLimit).
// Values are read with the decimal separator given.
void ReadListFile(const std::string& path, TLists& lists, char decimalSeparator);

// Writes text to the file at path; TIoError "cannot write PATH" on failure.
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace pelnix::cli
