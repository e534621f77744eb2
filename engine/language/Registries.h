// The variable and function registries and the evaluation context that points
// at the pair in force.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Extended.h"
#include "ListLineRules.h"

namespace pelnix {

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

// The routines that reach a context's registries; each checks the context
// first (CheckCVF). The engine offers them on its active context (TEngine).
// ECVFMgmtError when a registry of the context is missing.
void CheckCVF(const TCVFManager& context);
Extended VariableValue(const TCVFManager& context, std::string_view name);
// The definition where the context's registry holds it: valid until the
// registry changes.
const std::string& FunctionDefinitionIn(const TCVFManager& context, std::string_view name);

}  // namespace pelnix
