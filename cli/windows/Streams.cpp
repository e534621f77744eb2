#include "Streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "ConsoleInput.h"
#include "IoError.h"
#include "WideText.h"

namespace pelnix::cli {

namespace {

// ReadFile and WriteFile take at most a DWORD's worth at a time.
constexpr std::size_t LargestTransfer = 1u << 30;

HANDLE HandleOf(int fileDescriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor)); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The system's error as the C library names it, so that the reason reads as
// on Linux.
int ErrorNumber(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    default: return EIO;
    }
}

// The rest of a line typed on the console, in UTF-8, that a read has not
// taken yet.
std::string& PendingConsoleInput() {
    static std::string pending;
    return pending;
}

std::size_t ReadConsoleBytes(HANDLE console, char* buffer, std::size_t size) {
    std::string& pending = PendingConsoleInput();
    if (pending.empty()) {
        const std::optional<std::string> line = ReadConsoleLine(console);
        if (!line) return 0;
        pending = *line + "\n";
    }
    const std::size_t count = std::min(size, pending.size());
    pending.copy(buffer, count);
    pending.erase(0, count);
    return count;
}

void WriteConsoleText(HANDLE console, std::string_view bytes) {
    const std::wstring text = Widened(bytes);
    std::size_t written = 0;
    while (written < text.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(text.size() - written, 16384));
        DWORD count = 0;
        if (!WriteConsoleW(console, text.data() + written, wanted, &count, nullptr))
            throw TIoError("write error", ErrorNumber(GetLastError()));
        written += count;
    }
}

}  // namespace

void PrepareStandardStreams() {
    // The C library's own streams, which only messages use, carry bytes too.
    for (int fileDescriptor : {StandardInput, StandardOutput, StandardError}) _setmode(fileDescriptor, _O_BINARY);
}

bool IsTerminal(int fileDescriptor) { return IsConsole(HandleOf(fileDescriptor)); }

bool ReadyToRead(int fileDescriptor) {
    const HANDLE handle = HandleOf(fileDescriptor);
    if (IsConsole(handle)) return !PendingConsoleInput().empty();
    if (GetFileType(handle) != FILE_TYPE_PIPE) return true;
    DWORD available = 0;
    // A pipe whose writer has gone reads its end at once.
    return !PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0;
}

std::size_t ReadSome(int fileDescriptor, char* buffer, std::size_t size) {
    const HANDLE handle = HandleOf(fileDescriptor);
    if (handle == INVALID_HANDLE_VALUE) throw TIoError("read error", EBADF);
    if (IsConsole(handle)) return ReadConsoleBytes(handle, buffer, size);
    DWORD count = 0;
    if (!ReadFile(handle, buffer, static_cast<DWORD>(std::min(size, LargestTransfer)), &count, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE) return 0;  // the writer closed the pipe: the end
        throw TIoError("read error", ErrorNumber(error));
    }
    return count;
}

void WriteAll(int fileDescriptor, std::string_view bytes) {
    const HANDLE handle = HandleOf(fileDescriptor);
    if (handle == INVALID_HANDLE_VALUE) throw TIoError("write error", EBADF);
    if (IsConsole(handle)) {
        WriteConsoleText(handle, bytes);
        return;
    }
    while (!bytes.empty()) {
        DWORD count = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), LargestTransfer)), &count,
                       nullptr))
            throw TIoError("write error", ErrorNumber(GetLastError()));
        bytes.remove_prefix(count);
    }
}

int CloseDescriptor(int fileDescriptor) { return _close(fileDescriptor) == 0 ? 0 : errno; }

void WriteErrorText(std::string_view text) {
    try {
        WriteAll(StandardError, text);
    } catch (const TIoError&) {
    }
}

}  // namespace pelnix::cli
