/*
 * Copies main()'s words byte for byte, with no conversion.
 */
#include "ProgramArguments.h"

namespace pelnix::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace pelnix::cli
