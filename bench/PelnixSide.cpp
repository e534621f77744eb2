#include "PelnixSide.h"

#include <vector>

#include "Engine.h"

namespace pelnix::bench {

namespace {

// The lists as the window holds them; made once, like the window's lines.
struct TStartLists {
    std::vector<std::string> Variables = StartVariableLines('.');
    std::vector<std::string> Functions = StartFunctionLines('.');
};

const TStartLists& StartLists() {
    static const TStartLists lists;
    return lists;
}

}  // namespace

TEngine& BenchEngine() {
    static TEngine engine;
    return engine;
}

std::string CalculateWithStartLists(const std::string& text) {
    const TStartLists& lists = StartLists();
    return Calculate(BenchEngine(), lists.Variables, lists.Functions, text);
}

}  // namespace pelnix::bench
