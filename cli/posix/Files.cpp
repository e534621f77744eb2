/*
 * Opens files by paths handed to the system unchanged; a failure comes back as -1 or null.
 */
#include "Files.h"

#include <fcntl.h>

namespace pelnix::cli {

int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

}  // namespace pelnix::cli
