// pelnix's own command line: --help and --version answer on the terminal
// before the window system is reached, so they work without a display.
#pragma once

#include <optional>

// The exit status when the command line asks for an answer instead of the
// window, or nothing when the window should start. Qt's own options (-style,
// -platform, ...) are left to the application object.
std::optional<int> AnswerCommandLine(int argc, char** argv);
