/*
 * Offers completions for the name being typed. CompletableNames collects the candidates from the
 * built-ins and the lists, NameStart finds where the typed name begins, and Complete matches that
 * part against the candidates. The candidates are a snapshot, so they have to be collected again
 * after the lists change.
 */
#include "NameCompletion.h"

#include <algorithm>

#include "Engine.h"

namespace pelnix::cli {

namespace {
bool IsNameOrDigit(char c) { return (c >= '0' && c <= '9') || chars::IsNameChar(c); }
}  // namespace

std::vector<std::string> CompletableNames(const TLists& lists) {
    std::vector<std::string> names;
    for (const std::string_view builtin : BuiltinFunctionNames()) names.push_back(std::string(builtin) + "(");
    for (const std::string& line : lists.Variables) names.emplace_back(VariableLineName(line));
    for (const std::string& line : lists.Functions) names.push_back(FunctionLineName(line) + "(");
    // Lines without a usable name ("=1", a name with a blank) offer nothing.
    std::erase_if(names, [](const std::string& name) {
        // A variable has no "(", so find gives npos and substr keeps the whole name.
        const std::string_view bare = std::string_view(name).substr(0, name.find('('));
        return bare.empty() || !std::all_of(bare.begin(), bare.end(), IsNameOrDigit);
    });
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, which is why the sort comes first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::size_t NameStart(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && IsNameOrDigit(text[start - 1])) --start;
    // Equals text.size() when the text is empty or ends in some other character, which makes the
    // typed name empty.
    return start;
}

TCompletion Complete(std::string_view typed, const std::vector<std::string>& names) {
    std::vector<std::string> matches;
    for (const std::string& name : names) {
        // An empty typed part matches every name.
        if (name.starts_with(typed)) matches.push_back(name);
    }
    if (matches.empty()) return {};
    // The longest text that every match starts with.
    std::size_t common = matches.front().size();
    for (const std::string& match : matches) {
        // Bounded by common and the match's length, so neither string is read past its end. With
        // "sin(" and "sinh(", common starts at 4 and drops to 3, where "(" and "h" differ.
        const auto differ = std::mismatch(match.begin(), match.begin() + std::min(common, match.size()),
                                          matches.front().begin());
        common = static_cast<std::size_t>(differ.first - match.begin());
    }
    TCompletion completion;
    // Each match starts with typed, so common is at least typed.size() and the subtraction cannot
    // wrap. In that example, typed "s" inserts "in".
    completion.Insert = matches.front().substr(typed.size(), common - typed.size());
    if (matches.size() > 1) completion.Choices = std::move(matches);
    return completion;
}

}  // namespace pelnix::cli
