/*
 * Finds the history folder under LOCALAPPDATA and creates it when needed; a reason in words comes
 * back when either step fails.
 */
#include "HistoryPlace.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "WideText.h"

namespace pelnix::cli {

THistoryPlace HistoryPlace() {
    const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
    // A variable that is set but empty counts as missing.
    if (!localAppData || !*localAppData) return {{}, "LOCALAPPDATA names no folder for it"};
    return {Narrowed(localAppData) + "\\Pelnix", {}};
}

std::string HistoryFile(const std::string& folder) { return folder + "\\history"; }

std::string PrepareFolder(const std::string& path) {
    const std::filesystem::path folder(Widened(path));
    std::error_code error;
    // A folder that exists already is no error, so the returned bool is not looked at.
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(folder, error)) return "not a folder";
    return {};
}

}  // namespace pelnix::cli
