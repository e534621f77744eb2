// The program's command line as UTF-8 words.
#pragma once

#include <string>
#include <vector>

namespace pelnix::cli {

// The arguments main() got, the program's name first. On Windows they are
// taken from the Unicode command line, since main()'s are in the ANSI code
// page, which cannot hold every character.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace pelnix::cli
