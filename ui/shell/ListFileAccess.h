// List files in the window: a file is read whole before anything of it is
// taken, and a save replaces the old file only once the new one is whole.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "Errors.h"
#include "ListFileFormat.h"

// A list file that cannot be read or written; the message names the file and
// the reason.
struct EListFileError : pelnix::Exception {
    using Exception::Exception;
};

// The file's lists and the lines it leaves out. EListFileError when it cannot
// be read: missing, no permission, a folder, larger than ListFileSizeLimit,
// or not UTF-8 text.
pelnix::TListFileContent ReadListFile(const QString& path, char decimalSeparator);

// Writes the bytes to a new file beside path and renames it over path.
// EListFileError on failure, and the old file stays as it was.
void WriteListFile(const QString& path, const std::string& bytes);

// The file name as messages show it.
QString ShownFileName(const QString& path);

// "第 N 行（reason）：line" for each line a file left out.
// Both show at most a screenful of lines and count the rest.
QString LeftOutLinesText(const std::vector<pelnix::TLeftOutLine>& lines);
// Each line a save left out, one a line.
QString NotSavedLinesText(const std::vector<std::string>& lines);
