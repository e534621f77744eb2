/*
 * Sets an engine's rounding mode and random seed, and sends edits of variables and functions
 * through the active context's pointers, so they land in the engine's global lists until SetCVF
 * switches contexts.
 */
#include "EngineObject.h"

#include <chrono>

#include "FloatingPoint.h"

namespace pelnix {

namespace {

// Milliseconds since midnight of the current day, UTC.
std::uint32_t MillisecondsSinceMidnight() {
    using namespace std::chrono;
    constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The remainder keeps the sign of now, so a clock before 1970 needs the second step: -1
    // becomes 86399999.
    return static_cast<std::uint32_t>(((now % msPerDay) + msPerDay) % msPerDay);
}

}  // namespace

TEngine::TEngine() : savedRoundMode_(ReadRoundingMode()) {
    SetRoundingMode(NearestRounding);
    Random.SetSeed(MillisecondsSinceMidnight());
}

// Engines overlapping on one thread must end in reverse order of creation, or an outdated mode is
// put back.
TEngine::~TEngine() { SetRoundingMode(savedRoundMode_); }

void TEngine::AddVariable(std::string_view name, Extended value) {
    CheckCVF();
    ActiveCVF.Variables->Add(name, value);
}

void TEngine::ClearVariables() {
    CheckCVF();
    ActiveCVF.Variables->Clear();
}

void TEngine::AddFunction(std::string_view line) {
    CheckCVF();
    ActiveCVF.Functions->Add(line);
}

void TEngine::AddFunctionWithoutBlanks(std::string_view line) {
    CheckCVF();
    ActiveCVF.Functions->AddWithoutBlanks(line);
}

// The name must not view definition's own characters: they are cleared before the look-up reads
// it.
void TEngine::FunctionDefinition(std::string_view name, std::string& definition) const {
    definition.clear();  // left empty when the lookup fails
    definition = FunctionDefinitionIn(ActiveCVF, name);
}

void TEngine::ClearFunctions() {
    CheckCVF();
    ActiveCVF.Functions->Clear();
}

}  // namespace pelnix
