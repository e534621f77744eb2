/*
 * Holds this platform's wording as pointers to literals, two of which go into SessionHelpText.
 */
#include "ConsoleKeys.h"

namespace pelnix::cli {

const char* const EndOfInputKeys = "Ctrl+D";
const char* const CompletionHelp = "Tab completes the names of built-in functions, variables and functions.\n";
const char* const HistoryPlaceText = "$XDG_STATE_HOME/pelnix/history";

}  // namespace pelnix::cli
