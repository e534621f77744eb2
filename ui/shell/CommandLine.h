// pelnix's own command line: --help and --version answer on the terminal
// before the window system is reached, so they work without a display; a
// list file named on it is opened at start.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The exit status when the command line asks for an answer instead of the
// window, or nothing when the window should start. Qt's own options (-style,
// -platform, ...) are left to the application object.
std::optional<int> AnswerCommandLine(int argc, char** argv);

// The list file the command line names (its first argument that is not an
// option), or an empty text. arguments as the application object leaves them,
// without Qt's own options.
QString ListFileArgument(const QStringList& arguments);
