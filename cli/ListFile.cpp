#include "ListFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "EvalOptions.h"
#include "Files.h"
#include "InputLines.h"
#include "IoError.h"
#include "Streams.h"

namespace pelnix::cli {

namespace {

bool IsSkipped(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos || line.front() == '#';
}

// Whether the line reads back from a list file into the list it came from.
bool ReadsBackAs(const std::string& line, bool function) {
    return IsSingleLine(line) && HasEquals(line) && !IsSkipped(line) && IsFunctionLine(line) == function;
}

void AppendLines(const std::vector<std::string>& lines, bool function, std::string& text,
                 std::vector<std::string>& leftOut) {
    for (const std::string& line : lines) {
        if (!ReadsBackAs(line, function)) {
            leftOut.push_back(line);
            continue;
        }
        text += line;
        text += '\n';
    }
}

// Closes the descriptor when the reading is over, however it ends.
struct TOpenFile {
    int Descriptor;
    ~TOpenFile() {
        if (Descriptor >= 0) CloseDescriptor(Descriptor);
    }
};

}  // namespace

void ReadListFile(const std::string& path, TLists& lists) {
    const TOpenFile file{OpenForReading(path)};
    if (file.Descriptor < 0) throw TUsageError("cannot read list file '" + path + "': " + std::strerror(errno));
    TInputLines lines(file.Descriptor);
    std::string line;
    for (long number = 1;; ++number) {
        try {
            if (!lines.Next(line)) break;
        } catch (const TIoError& error) {
            throw TUsageError("cannot read list file '" + path + "': " + error.what());
        }
        if (IsSkipped(line)) continue;
        if (!HasEquals(line)) {
            throw TUsageError(path + ":" + std::to_string(number) + ": a list line needs \"=\": '" + line + "'");
        }
        (IsFunctionLine(line) ? lists.Functions : lists.Variables).push_back(line);
    }
}

std::string ListFileText(const TLists& lists, std::vector<std::string>& leftOut) {
    std::string text = "# Variables\n";
    AppendLines(lists.Variables, false, text, leftOut);
    text += "# Functions\n";
    AppendLines(lists.Functions, true, text, leftOut);
    return text;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    const std::string step = "cannot write '" + path + "'";
    std::FILE* file = OpenFile(path, "wb");
    if (!file) throw TIoError(step, errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 && written) throw TIoError(step, errno);
    if (!written) throw TIoError(step, error);
}

}  // namespace pelnix::cli
