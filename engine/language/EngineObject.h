// The engine as an object: everything one calculation reads and changes
// besides its text. The window and pelnix-eval each own one; two engines
// share nothing, so two calculations may run at once on two threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CallMemory.h"
#include "Cancellation.h"
#include "Extended.h"
#include "KeptLineValues.h"
#include "Random.h"
#include "Registries.h"

namespace pelnix {

class TEngine {
public:
    // Start-up: the rounding mode of this thread saved and set to nearest, the
    // random generator seeded from the clock, the default context active.
    TEngine();
    // Shut-down: the saved rounding mode back.
    ~TEngine();
    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    // The registries of the lists and the contexts that point at them.
    TVariableList GlobalVariables;
    TFunctionList GlobalFunctions;
    const TCVFManager DefaultCVF{&GlobalFunctions, &GlobalVariables};
    // The context a calculation starts in; a call's body is evaluated in a
    // context of its own, handed down as an argument (TScope).
    TCVFManager ActiveCVF = DefaultCVF;

    // The context routines, on ActiveCVF; the registry routines call CheckCVF first.
    void CheckCVF() const { pelnix::CheckCVF(ActiveCVF); }
    void ResetCVF() { ActiveCVF = DefaultCVF; }
    void SetCVF(const TCVFManager& context) { ActiveCVF = context; }
    TCVFManager GetCVF() const { return ActiveCVF; }
    void AddVariable(std::string_view name, Extended value);
    Extended VariableValue(std::string_view name) const { return pelnix::VariableValue(ActiveCVF, name); }
    void ClearVariables();
    void AddFunction(std::string_view line);
    void AddFunctionWithoutBlanks(std::string_view line);
    void FunctionDefinition(std::string_view name, std::string& definition) const;
    void ClearFunctions();

    TKeptLineValues KeptLineValues;
    TCallMemory CallMemory;
    TRandomGenerator Random;
    TStops Stops;
    // The separator of number text read and written ("." by default).
    char DecimalSeparator = '.';
    // The text of a group's value, written into one buffer for every group of
    // every calculation of this engine: it is used at once.
    std::string GroupValueText;

private:
    int savedRoundMode_;
};

// Where an evaluation runs: its engine and the context whose registries its
// names are read from. A call's body gets a scope of its own, with its
// parameters in front of the caller's variables; the caller's scope is
// untouched, so it is in force again on every way out of the call.
struct TScope {
    TEngine& Engine;
    TCVFManager Context;
};

// The scope of a calculation: the engine's active context.
inline TScope EngineScope(TEngine& engine) { return {engine, engine.ActiveCVF}; }

}  // namespace pelnix
