// The variable and function registries and the evaluation context that points
// at the pair in force.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelnix {

inline constexpr int MaxVariableNameWidth = 24;

struct TVariableItem {
    std::string Name;  // at most 24 characters (CutToAnsiWidth)
    long double Value;
};

// Items may be shared between registries (Merge); an item lives while any
// registry holds it.
class TVariableList {
public:
    void Add(std::string_view name, long double value);
    void Merge(const TVariableList& source);
    void Clear();
    // The value of the first item of that name; EParsingError when there is
    // none or its value is a NaN.
    long double Lookup(std::string_view name) const;
    int Count() const;
    // EListError "List index out of bounds (%d)" outside 0..Count()-1.
    TVariableItem& Items(int index);

private:
    std::vector<std::shared_ptr<TVariableItem>> items_;
};

struct TFunctionListItem {
    std::string Name;
    std::string Definition;
};

class TFunctionList {
public:
    void Add(std::string_view line);
    void Clear();
    // The definition of the first item of that name; EParsingError when there
    // is none or it is empty.
    const std::string& Lookup(std::string_view name) const;
    int Count() const;

private:
    std::vector<TFunctionListItem> items_;
};

// A context is a value: copying it copies the two references.
struct TCVFManager {
    TFunctionList* Functions = nullptr;
    TVariableList* Variables = nullptr;
};

extern TCVFManager ActiveCVF;
extern TCVFManager* DefaultCVF;
extern TVariableList* GlobalVariables;
extern TFunctionList* GlobalFunctions;

// The context routines; the registry routines call CheckCVF first.
void CheckCVF();
void ResetCVF();
void SetCVF(const TCVFManager& context);
TCVFManager GetCVF();
void AddVariable(std::string_view name, long double value);
long double VariableValue(std::string_view name);
void ClearVariables();
void AddFunction(std::string_view line);
void FunctionDefinition(std::string_view name, std::string& definition);
void ClearFunctions();

// Engine start-up (rounding mode saved and set to nearest, random generator
// seeded, globals created, default context active) and shut-down.
void EngineStartUp();
void EngineShutDown();

// Start-up for the lifetime of one object: for main() and for tests.
class TEngineSession {
public:
    TEngineSession() { EngineStartUp(); }
    ~TEngineSession() { EngineShutDown(); }
    TEngineSession(const TEngineSession&) = delete;
    TEngineSession& operator=(const TEngineSession&) = delete;
};

}  // namespace pelnix
