#include "ConsoleInput.h"

#include <windows.h>

#include <cerrno>

#include "IoError.h"
#include "WideText.h"

namespace pelnix::cli {

namespace {
constexpr wchar_t EndOfInput = L'\x1a';  // Ctrl+Z
}

std::optional<std::string> ConsoleLine(std::wstring_view typed) {
    if (typed.empty() || typed.front() == EndOfInput) return std::nullopt;
    if (typed.ends_with(L"\r\n")) {
        typed.remove_suffix(2);
    } else if (typed.ends_with(L'\n')) {
        typed.remove_suffix(1);
    }
    return Narrowed(typed);
}

std::optional<std::string> ReadConsoleLine(void* console) {
    // A line longer than the block comes in several reads; it ends with the
    // line feed of Enter.
    std::wstring typed;
    wchar_t block[4096];
    do {
        DWORD count = 0;
        if (!ReadConsoleW(console, block, static_cast<DWORD>(std::size(block)), &count, nullptr))
            throw TIoError("read error", EIO);
        if (count == 0) break;
        typed.append(block, count);
    } while (typed.back() != L'\n');
    return ConsoleLine(typed);
}

}  // namespace pelnix::cli
