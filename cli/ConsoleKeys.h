// What a person at this system's terminal or console is told about its keys
// and the history's place, in the help texts.
#pragma once

namespace pelnix::cli {

// The keys that end the input: Ctrl+D on Linux, Ctrl+Z and Enter on Windows.
extern const char* const EndOfInputKeys;
// A help line on the completion of names; empty where Tab does not complete.
extern const char* const CompletionHelp;
// Where the history is kept, as the user writes it.
extern const char* const HistoryPlaceText;

}  // namespace pelnix::cli
