/*
 * Feeds expressions, from a vector or an input stream, one at a time through Answer and writes
 * each resulting text as a line, so the output keeps the input's order. Standard input is the
 * stream case, with a hook that flushes the output before a read that would wait.
 */
#include "BatchRun.h"

#include "Evaluation.h"
#include "Streams.h"

namespace pelnix::cli {

namespace {
bool WriteAnswer(TEngine& engine, const TLists& lists, const std::string& expression, TOutput& output) {
    const TAnswer answer = Answer(engine, lists, expression);
    output.WriteLine(answer.Text);
    return answer.Succeeded;
}
}  // namespace

bool RunExpressions(TEngine& engine, const TLists& lists, const std::vector<std::string>& expressions, TOutput& output) {
    bool allSucceeded = true;
    // &= does not short-circuit: expressions after a failed one are still evaluated and printed.
    for (const std::string& expression : expressions) allSucceeded &= WriteAnswer(engine, lists, expression, output);
    return allSucceeded;
}

bool RunLines(TEngine& engine, const TLists& lists, TInputLines& input, TOutput& output) {
    bool allSucceeded = true;
    std::string line;
    while (input.Next(line)) allSucceeded &= WriteAnswer(engine, lists, line, output);
    return allSucceeded;
}

bool RunStandardInput(TEngine& engine, const TLists& lists, TOutput& output) {
    TInputLines input(StandardInput, [&output] { output.Flush(); });
    return RunLines(engine, lists, input, output);
}

}  // namespace pelnix::cli
