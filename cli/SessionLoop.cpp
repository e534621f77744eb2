#include "SessionLoop.h"

namespace pelnix::cli {

void RunSessionLoop(TSession& session, TLineSource& lines, TLineHistory& history, TOutput& output) {
    std::string line;
    for (;;) {
        output.Flush();
        if (!lines.Read(line)) {
            output.WriteLine("");  // the shell's prompt starts on a line of its own
            return;
        }
        if (!IsBlankLine(line)) history.Enter(line);
        if (!session.Handle(line, output)) return;
    }
}

}  // namespace pelnix::cli
