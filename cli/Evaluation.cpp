/*
 * Builds the lists a run starts with and turns one calculation into a printable text. An error of
 * the calculation becomes that text, with Succeeded false, so a caller can go on to the next
 * expression with the same engine and lists.
 */
#include "Evaluation.h"

#include <exception>

#include "Engine.h"
#include "ListFile.h"

namespace pelnix::cli {

namespace {
void Append(std::vector<std::string>& lines, const std::vector<std::string>& added) {
    lines.insert(lines.end(), added.begin(), added.end());
}
}  // namespace

TLists StartLists(const TEvalOptions& options, char decimalSeparator) {
    TLists lists;
    if (!options.Empty) {
        lists.Variables = StartVariableLines(decimalSeparator);
        lists.Functions = StartFunctionLines(decimalSeparator);
    }
    for (const std::string& path : options.ListFiles) ReadListFile(path, lists, decimalSeparator);
    // Plain appending: a name given again stays as a second line, where Define would replace the
    // first one.
    Append(lists.Variables, options.VariableLines);
    Append(lists.Functions, options.FunctionLines);
    return lists;
}

TAnswer Answer(TEngine& engine, const TLists& lists, const std::string& expression) {
    try {
        return {Calculate(engine, lists.Variables, lists.Functions, expression), true};
    } catch (const Exception& error) {
        return {"error: " + ErrorBoxText(error.Message), false};
    } catch (const std::exception& error) {
        return {std::string("error: ") + error.what(), false};
    }
}

TAnswer CheckLists(TEngine& engine, const TLists& lists) { return Answer(engine, lists, "0"); }

}  // namespace pelnix::cli
