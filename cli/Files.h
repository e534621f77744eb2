// Files named by the user, with names in UTF-8.
#pragma once

#include <cstdio>
#include <string>

namespace pelnix::cli {

// A descriptor for reading, not inherited by programs started later; -1
// with errno set on failure.
int OpenForReading(const std::string& path);

// As std::fopen; the mode as fopen takes it ("wb": bytes as they are).
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace pelnix::cli
