/*
 * Opens files through the wide-character calls, so that a UTF-8 path is not limited to the ANSI
 * code page.
 */
#include "Files.h"

#include <fcntl.h>
#include <io.h>

#include "WideText.h"

namespace pelnix::cli {

int OpenForReading(const std::string& path) {
    // Without _O_BINARY, "\r\n" would be read as "\n".
    return _wopen(Widened(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(Widened(path).c_str(), Widened(mode).c_str());
}

}  // namespace pelnix::cli
