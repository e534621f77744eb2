// Lines typed on a Windows console, read as Unicode with the console's own
// line editing and history (its cooked mode).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelnix::cli {

// The line as the program takes it, in UTF-8 without the console's "\r\n";
// nothing for the end of input, which is Ctrl+Z at the start of a line.
std::optional<std::string> ConsoleLine(std::wstring_view typed);

// The next line typed on the console of the handle (a HANDLE); nothing at
// the end of input. TIoError "read error".
std::optional<std::string> ReadConsoleLine(void* console);

}  // namespace pelnix::cli
