#include "BatchRun.h"

#include "Evaluation.h"
#include "Streams.h"

namespace pelnix::cli {

namespace {
bool WriteAnswer(const TLists& lists, const std::string& expression, TOutput& output) {
    const TAnswer answer = Answer(lists, expression);
    output.WriteLine(answer.Text);
    return answer.Succeeded;
}
}  // namespace

bool RunExpressions(const TLists& lists, const std::vector<std::string>& expressions, TOutput& output) {
    bool allSucceeded = true;
    for (const std::string& expression : expressions) allSucceeded &= WriteAnswer(lists, expression, output);
    return allSucceeded;
}

bool RunLines(const TLists& lists, TInputLines& input, TOutput& output) {
    bool allSucceeded = true;
    std::string line;
    while (input.Next(line)) allSucceeded &= WriteAnswer(lists, line, output);
    return allSucceeded;
}

bool RunStandardInput(const TLists& lists, TOutput& output) {
    TInputLines input(StandardInput, [&output] { output.Flush(); });
    return RunLines(lists, input, output);
}

}  // namespace pelnix::cli
