// The line loop of an interactive session, whatever reads the lines (libedit,
// a Windows console) and keeps their history.
#pragma once

#include <string>

#include "Output.h"
#include "SessionLines.h"

namespace pelnix::cli {

class TLineSource {
public:
    virtual ~TLineSource() = default;
    // The next line, prompted for, without its line end; false at the end of input.
    virtual bool Read(std::string& line) = 0;
};

class TLineHistory {
public:
    virtual ~TLineHistory() = default;
    virtual void Enter(const std::string& line) = 0;
};

// Reads and handles lines until :quit or the end of input; every line but a
// blank one joins the history. What is shown goes out before each read.
void RunSessionLoop(TSession& session, TLineSource& lines, TLineHistory& history, TOutput& output);

}  // namespace pelnix::cli
