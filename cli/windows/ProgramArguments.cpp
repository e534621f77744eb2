/*
 * Splits the Unicode command line again and converts each word to UTF-8, falling back on main()'s
 * words if the split fails.
 */
#include "ProgramArguments.h"

#include <windows.h>
#include <shellapi.h>

#include "WideText.h"

namespace pelnix::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Narrowed(words[i]));
    // The pointers and their texts share one block, so a single call frees them, after the
    // copying.
    LocalFree(words);
    return arguments;
}

}  // namespace pelnix::cli
