// Runs the built pelnix-eval with arguments, standard input and environment.
#pragma once

#include <string>
#include <vector>

namespace pelnix::testing {

struct TEvalRun {
    std::string Output;  // standard output
    std::string Errors;  // standard error
    int ExitStatus = -1;
};

// The C locale unless the environment says otherwise.
TEvalRun RunEval(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::vector<std::string>& environment = {"LC_ALL=C"});

}  // namespace pelnix::testing
