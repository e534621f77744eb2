// Temporary folders for the tests' files, one per use, so that tests running
// side by side never share a file.
#pragma once

#include <string>

namespace pelnix::testing {

// A folder of its own for one test's files, removed with everything in it.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of the folder holding text: its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

}  // namespace pelnix::testing
