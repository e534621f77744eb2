// pelnix-eval as a co-process: its standard input and output are pipes held
// by the test, which can wait for each answer before it writes the next line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace pelnix::testing {

class TEvalCoprocess {
public:
    explicit TEvalCoprocess(const std::vector<std::string>& arguments);

    void Write(const std::string& text) { child_->Write(text); }
    // Waits for the next output line (without its line feed); false when it
    // did not come within the deadline.
    bool ReadLine(std::string& line);
    // Closes its input and waits: the exit status.
    int Finish();

private:
    std::unique_ptr<TChildProcess> child_;
    std::string received_;
};

}  // namespace pelnix::testing
