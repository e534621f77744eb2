/*
 * Reads list files into the variable and function lists and writes text files. A file passes
 * through whole: its bytes are collected, the text is parsed, faults are turned into a
 * TUsageError, and only then are the lines appended. Failures to read thus count as usage errors,
 * while failures to write are TIoError.
 */
#include "ListFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "EvalOptions.h"
#include "Files.h"
#include "IoError.h"
#include "Streams.h"

namespace pelnix::cli {

namespace {

// Closes the descriptor when the reading is over, however it ends.
struct TOpenFile {
    int Descriptor;
    ~TOpenFile() {
        if (Descriptor >= 0) CloseDescriptor(Descriptor);
    }
};

std::string Unreadable(const std::string& path, const std::string& reason) {
    return "cannot read list file '" + path + "': " + reason;
}

// The whole file, read before any of it is taken.
std::string FileBytes(const std::string& path) {
    const TOpenFile file{OpenForReading(path)};
    // A failed open still leaves a TOpenFile behind, whose destructor skips the negative
    // descriptor.
    if (file.Descriptor < 0) throw TUsageError(Unreadable(path, std::strerror(errno)));
    std::string bytes;
    char buffer[1 << 16];
    try {
        // A count of 0 means the end of the file and ends the loop.
        while (const std::size_t count = ReadSome(file.Descriptor, buffer, sizeof buffer)) {
            // Checked before the append, so the string never grows past the limit; a file of
            // exactly the limit is accepted. The shift by 20 turns bytes into MiB for the message.
            if (bytes.size() + count > ListFileSizeLimit)
                throw TUsageError(Unreadable(path, "larger than " + std::to_string(ListFileSizeLimit >> 20) + " MiB"));
            bytes.append(buffer, count);
        }
    } catch (const TIoError& error) {
        // Gives a read failure the file's name. The size error thrown inside the try is a
        // TUsageError and passes this handler by.
        throw TUsageError(Unreadable(path, error.what()));
    }
    return bytes;
}

std::string FaultText(TLineFault fault) {
    switch (fault) {
        case TLineFault::NoEquals: return "a list line needs \"=\"";
        case TLineFault::LineBreak: return "a list line cannot hold a carriage return";
        case TLineFault::UnreadableValue: return "a variable's value must be a number";
    }
    return {};
}

// The line as a message quotes it, with a carriage return shown as "\r".
std::string Quoted(const std::string& line) {
    std::string quoted = "'";
    for (const char c : line) quoted += c == '\r' ? std::string("\\r") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

void ReadListFile(const std::string& path, TLists& lists, char decimalSeparator) {
    const TListFileContent content = ReadListFileText(FileBytes(path), decimalSeparator);
    if (content.NotUtf8Line != 0)
        throw TUsageError(Unreadable(path, "line " + std::to_string(content.NotUtf8Line) + " is not UTF-8 text"));
    // One bad line rejects the whole file, and only the first is reported.
    if (!content.LeftOut.empty()) {
        const TLeftOutLine& first = content.LeftOut.front();
        throw TUsageError(path + ":" + std::to_string(first.Number) + ": " + FaultText(first.Fault) + ": " +
                          Quoted(first.Text));
    }
    // Reached only after every check has passed, so a rejected file adds nothing to the caller's
    // lists.
    lists.Variables.insert(lists.Variables.end(), content.Lists.Variables.begin(), content.Lists.Variables.end());
    lists.Functions.insert(lists.Functions.end(), content.Lists.Functions.begin(), content.Lists.Functions.end());
}

void WriteTextFile(const std::string& path, const std::string& text) {
    // Built before the open, so that making the string cannot disturb errno between a failure and
    // its report.
    const std::string step = "cannot write '" + path + "'";
    std::FILE* file = OpenFile(path, "wb");
    if (!file) throw TIoError(step, errno);
    // The flush brings out a failure of the buffered writing while its errno can still be saved
    // below.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int error = errno;
    // The file is closed in either case, but the close's own error counts only when the writing
    // succeeded; otherwise the earlier error is the one to report.
    if (std::fclose(file) != 0 && written) throw TIoError(step, errno);
    if (!written) throw TIoError(step, error);
}

}  // namespace pelnix::cli
