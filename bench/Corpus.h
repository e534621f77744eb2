// The benchmark corpus: expressions in named groups, each with its muparser
// spelling.
#pragma once

#include <string>
#include <vector>

namespace pelnix::bench {

struct TCorpusGroup {
    std::string Name;
    std::vector<std::string> PelnixTexts;
    std::vector<std::string> MuparserTexts;  // parallel to PelnixTexts
};

// Reads the corpus file (format described at its top); throws
// std::runtime_error when the file cannot be read or holds no expression.
std::vector<TCorpusGroup> ReadCorpus(const std::string& path);

}  // namespace pelnix::bench
