// What the lines of an interactive session do: expressions are evaluated,
// definitions change the lists, and ":" starts a command.
#pragma once

#include <string>
#include <string_view>

#include "Engine.h"
#include "ListLines.h"
#include "Output.h"

namespace pelnix::cli {

class TSession {
public:
    TSession(TEngine& engine, TLists lists) : engine_(engine), lists_(std::move(lists)) {}

    // Handles one line (without its line feed); false once the session should end.
    bool Handle(const std::string& line, TOutput& output);

    const TLists& Lists() const { return lists_; }

private:
    void Define(const std::string& line, TOutput& output);
    bool RunCommand(const std::string& line, TOutput& output);
    void Save(const std::string& path, TOutput& output) const;

    TEngine& engine_;
    TLists lists_;
};

extern const std::string SessionHelpText;

// Nothing but blanks: a line that does nothing and is not kept in the history.
bool IsBlankLine(std::string_view line);

}  // namespace pelnix::cli
