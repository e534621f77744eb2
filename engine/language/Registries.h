// The variable and function registries and the evaluation context that points
// at the pair in force.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Extended.h"

namespace pelnix {

inline constexpr int MaxVariableNameWidth = 24;

struct TVariableItem {
    std::string Name;  // at most 24 characters (CutToAnsiWidth)
    Extended Value;
};

// Items may be shared between registries (Merge); an item lives while any
// registry holds it. The lists are emptied and refilled on every Calculate,
// so Clear keeps the items it held as spares for the next Add to fill in.
//
// A list may also stand in front of another (PutInFrontOf): it then answers
// every question (Lookup, Count, Items) as if the other's items, in their
// order, had been merged behind its own, without holding them. A call's
// parameters stand in front of its caller's variables this way, so a call
// costs what its own parameters cost, whatever its callers hold.
class TVariableList {
public:
    void Add(std::string_view name, Extended value);
    void Merge(const TVariableList& source);
    // Until Clear, the items of behind (and of what stands behind it) come
    // after the own ones. behind must outlive this list's use of it.
    void PutInFrontOf(TVariableList* behind);
    // Lets go of the own items and of the list behind.
    void Clear();
    // Room for count items without growing again.
    void Reserve(int count);
    // The value of the first item of that name; EParsingError when there is
    // none or its value is a NaN.
    Extended Lookup(std::string_view name) const;
    int Count() const;
    // EListError "List index out of bounds (%d)" outside 0..Count()-1.
    TVariableItem& Items(int index);

private:
    void Append(const std::shared_ptr<TVariableItem>& item);
    bool HoldsAmongFirst(std::size_t count, const TVariableItem* item) const;
    void MergeOwnItems(const TVariableList& source);
    void MergeThroughSortedCopy(const TVariableList& source, std::size_t sourceCount);
    void TakeInItemsBehind();
    const TVariableItem* OwnItemNamed(std::string_view name) const;
    const TVariableItem* IndexedItemNamed(std::string_view name) const;

    std::vector<std::shared_ptr<TVariableItem>> items_;  // spares behind the first count_
    std::size_t count_ = 0;
    TVariableList* behind_ = nullptr;
    // A long list is looked up through an index of the first item of each
    // name, made at the first lookup after a change.
    mutable std::unordered_map<std::string_view, const TVariableItem*> index_;
    mutable bool indexed_ = false;
};

struct TFunctionListItem {
    std::string Name;
    std::string Definition;
    // The line with blanks that Definition was made from, empty when it was
    // given without: a spare that held the same line needs no new copy.
    std::string LineWithBlanks;
};

class TFunctionList {
public:
    void Add(std::string_view line);
    // Adds the line with its blanks removed, as the Calculate command takes
    // the lines of the list.
    void AddWithoutBlanks(std::string_view line);
    void Clear();
    // The definition of the first item of that name; EParsingError when there
    // is none or it is empty.
    const std::string& Lookup(std::string_view name) const;
    int Count() const;

private:
    TFunctionListItem& NextItem();
    static void TakeNameFromDefinition(TFunctionListItem& item);

    std::vector<TFunctionListItem> items_;  // spares behind the first count_, as above
    std::size_t count_ = 0;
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
void AddVariable(std::string_view name, Extended value);
Extended VariableValue(std::string_view name);
void ClearVariables();
void AddFunction(std::string_view line);
void AddFunctionWithoutBlanks(std::string_view line);
void FunctionDefinition(std::string_view name, std::string& definition);
// The same definition where the active registry holds it: valid until the
// registry changes.
const std::string& ActiveFunctionDefinition(std::string_view name);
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
