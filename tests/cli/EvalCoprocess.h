// pelnix-eval as a co-process: its standard input and output are pipes held
// by the test, which can wait for each answer before it writes the next line.
#pragma once

#include <string>
#include <vector>

namespace pelnix::testing {

class TEvalCoprocess {
public:
    explicit TEvalCoprocess(const std::vector<std::string>& arguments);
    ~TEvalCoprocess();
    TEvalCoprocess(const TEvalCoprocess&) = delete;
    TEvalCoprocess& operator=(const TEvalCoprocess&) = delete;

    void Write(const std::string& text);
    // Waits for the next output line (without its line feed); false when it
    // did not come within the deadline.
    bool ReadLine(std::string& line);
    // Closes its input and waits: the exit status.
    int Finish();

private:
    int child_ = -1;
    int input_ = -1;   // its standard input
    int output_ = -1;  // its standard output
    std::string received_;
};

}  // namespace pelnix::testing
