/*
 * Requests and answers pass through two pipes held by the test. ReadUntil may bring more than one
 * line, so whatever follows the first line feed stays in received_ for the next ReadLine.
 */
#include "EvalCoprocess.h"

#include "EvalRunner.h"

namespace pelnix::testing {

TEvalCoprocess::TEvalCoprocess(const std::vector<std::string>& arguments) {
    const TEvalCommand command(arguments, PlainLocaleEnvironment());
    child_ = std::make_unique<TChildProcess>(command.Words(), command.Environment(), TStreamPlace{},
                                             TStreamPlace{}, TStreamPlace::Discard());
}

bool TEvalCoprocess::ReadLine(std::string& line) {
    const std::size_t end = child_->ReadUntil(received_, "\n");
    if (end == std::string::npos) return false;
    // The end lies past the line feed: "5\n6" gives end 2, the line "5", and leaves "6".
    line = received_.substr(0, end - 1);
    received_.erase(0, end);
    return true;
}

int TEvalCoprocess::Finish() {
    // Must precede the wait: a child still reading its input would not end.
    child_->CloseInput();
    return child_->Wait();
}

}  // namespace pelnix::testing
