// The program's streams as the system gives them, by descriptor: standard
// input, output and error, and files. Bytes pass unchanged, except that a
// Windows console is read and written as Unicode.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelnix::cli {

inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Sets the standard streams up to carry bytes as they are (no line-end
// translation).
void PrepareStandardStreams();

// A terminal, or a console: where a person types and reads.
bool IsTerminal(int fileDescriptor);

// Whether a read would return at once (data, the end or an error).
bool ReadyToRead(int fileDescriptor);

// Up to size bytes; 0 at the end of the input. TIoError "read error".
std::size_t ReadSome(int fileDescriptor, char* buffer, std::size_t size);

// All of the bytes. TIoError "write error".
void WriteAll(int fileDescriptor, std::string_view bytes);

// 0, or the error that the close reported (errno's value).
int CloseDescriptor(int fileDescriptor);

// A message on standard error, as the console shows it; a failure to write
// it has nowhere to be reported and is let pass.
void WriteErrorText(std::string_view text);

}  // namespace pelnix::cli
