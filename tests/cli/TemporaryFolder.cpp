/*
 * Makes a randomly named folder under gtest's temporary directory, writes files into it on
 * request, and deletes it with its contents at the end.
 */
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace pelnix::testing {

TTemporaryFolder::TTemporaryFolder() {
    // Shared by all folders of the process and seeded from the system, so that test processes
    // running together draw different names.
    static std::mt19937_64 names{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream path;
        path << ::testing::TempDir() << "pelnix-eval-" << std::hex << names();
        std::error_code error;
        // False means a taken name or an error; both lead to another attempt.
        if (std::filesystem::create_directory(path.str(), error)) {
            path_ = path.str();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

std::string TTemporaryFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = *this / name;
    // The unnamed stream closes with this statement, so the text is written out before the path is
    // returned. Binary mode leaves line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code ignored;
    // A test may have locked a folder inside; the owner may always unlock it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pelnix::testing
