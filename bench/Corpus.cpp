/*
 * Turns the corpus file into groups, one line at a time. A line in square brackets opens a group,
 * and the expression lines after it join the group opened last; blank lines and those starting
 * with # are skipped. Texts are copied into the groups because the views point into a buffer that
 * the next getline overwrites.
 */
#include "Corpus.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace pelnix::bench {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<TCorpusGroup> ReadCorpus(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the corpus " + path);

    std::vector<TCorpusGroup> groups;
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        if (text.front() == '[' && text.back() == ']') {
            groups.push_back({std::string(text.substr(1, text.size() - 2)), {}, {}});
            continue;
        }
        if (groups.empty()) throw std::runtime_error("expression before the first [group] in " + path);
        // ";" cannot stand in a Pelnix expression, so it separates the spellings.
        const auto split = text.find(';');
        // Without ";" split is npos and substr takes the whole line; "tg(1) ; tan(1)" gives
        // "tg(1)" and "tan(1)".
        const std::string_view pelnixText = Trimmed(text.substr(0, split));
        const std::string_view muparserText =
            split == std::string_view::npos ? pelnixText : Trimmed(text.substr(split + 1));
        groups.back().PelnixTexts.emplace_back(pelnixText);
        groups.back().MuparserTexts.emplace_back(muparserText);
    }
    // A header without expressions would register benchmarks that evaluate nothing. Dropping it
    // here also lets a file of bare headers fail below.
    std::erase_if(groups, [](const TCorpusGroup& group) { return group.PelnixTexts.empty(); });
    if (groups.empty()) throw std::runtime_error("no expression in the corpus " + path);
    return groups;
}

}  // namespace pelnix::bench
