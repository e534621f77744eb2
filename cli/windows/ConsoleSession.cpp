// pelnix-eval as an interactive calculator on a Windows console: the
// console's own line editing and history (its cooked mode), with the lines
// also appended to the history file.
#include <windows.h>

#include "ConsoleInput.h"
#include "HistoryFile.h"
#include "InteractiveSession.h"
#include "SessionLoop.h"

namespace pelnix::cli {

namespace {

class TConsoleLines : public TLineSource {
public:
    TConsoleLines(TOutput& output, HANDLE console) : output_(output), console_(console) {}

    bool Read(std::string& line) override {
        output_.Write("> ");
        output_.Flush();
        std::optional<std::string> typed = ReadConsoleLine(console_);
        if (!typed) return false;
        line = std::move(*typed);
        return true;
    }

private:
    TOutput& output_;
    HANDLE console_;
};

}  // namespace

void RunInteractiveSession(TEngine& engine, const TLists& lists, TOutput& output) {
    TSession session(engine, lists);
    THistoryFile history(PreparedHistoryFile());
    TConsoleLines lines(output, GetStdHandle(STD_INPUT_HANDLE));
    output.WriteLine("pelnix-eval " PELNIX_VERSION ": :help shows what to type, Ctrl+Z and Enter end.");
    RunSessionLoop(session, lines, history, output);
}

}  // namespace pelnix::cli
