#include "ConsoleKeys.h"

namespace pelnix::cli {

// The console's own line editing: arrows, F7 for the history, no completion.
const char* const EndOfInputKeys = "Ctrl+Z and Enter";
const char* const CompletionHelp = "";
const char* const HistoryPlaceText = "%LOCALAPPDATA%\\Pelnix\\history";

}  // namespace pelnix::cli
