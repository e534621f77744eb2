#include "Registries.h"

#include <algorithm>
#include <functional>

#include "BlankRuns.h"
#include "Errors.h"
#include "FloatingPoint.h"
#include "ListLineRules.h"

namespace pelnix {

// ---- Variable registry ------------------------------------------------------

void TVariableList::Add(std::string_view name, Extended value) {
    name = StoredVariableName(name);
    // A spare is filled in only when no other registry still holds it.
    if (count_ < items_.size() && items_[count_].use_count() == 1) {
        indexed_ = false;
        TVariableItem& spare = *items_[count_++];
        spare.Name.assign(name);
        spare.Value = value;
        return;
    }
    Append(std::make_shared<TVariableItem>(TVariableItem{std::string(name), value}));
}

void TVariableList::Append(const std::shared_ptr<TVariableItem>& item) {
    indexed_ = false;
    if (count_ < items_.size()) {
        items_[count_] = item;
    } else {
        items_.push_back(item);
    }
    ++count_;
}

bool TVariableList::HoldsAmongFirst(std::size_t count, const TVariableItem* item) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (items_[i].get() == item) return true;
    }
    return false;
}

// Up to this many items held, each source item is looked for among them one
// by one.
constexpr std::size_t LinearMergeLimit = 16;

void TVariableList::Merge(const TVariableList& source) {
    // Merged items come after those of the list behind, which are taken in
    // first; a source's items behind come after its own.
    if (behind_) TakeInItemsBehind();
    MergeOwnItems(source);
    if (source.behind_) Merge(*source.behind_);
}

void TVariableList::TakeInItemsBehind() {
    TVariableList* behind = behind_;
    behind_ = nullptr;
    for (const TVariableList* list = behind; list; list = list->behind_) {
        for (std::size_t i = 0; i < list->count_; ++i) Append(list->items_[i]);
    }
}

void TVariableList::PutInFrontOf(TVariableList* behind) { behind_ = behind; }

void TVariableList::MergeOwnItems(const TVariableList& source) {
    // No list holds an item twice, so the appended ones need no check among
    // themselves: only the items held before are looked through.
    const std::size_t sourceCount = source.count_;  // source may be this list
    if (count_ > LinearMergeLimit) {
        MergeThroughSortedCopy(source, sourceCount);
        return;
    }
    const std::size_t heldCount = count_;
    for (std::size_t i = 0; i < sourceCount; ++i) {
        const std::shared_ptr<TVariableItem>& item = source.items_[i];
        if (!HoldsAmongFirst(heldCount, item.get())) Append(item);
    }
}

void TVariableList::MergeThroughSortedCopy(const TVariableList& source, std::size_t sourceCount) {
    // A long list merges near linearly: the items held so far are sorted
    // once and each source item is looked for among them.
    std::vector<const TVariableItem*> held;
    held.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) held.push_back(items_[i].get());
    std::sort(held.begin(), held.end(), std::less<>());
    for (std::size_t i = 0; i < sourceCount; ++i) {
        const std::shared_ptr<TVariableItem> item = source.items_[i];
        if (!std::binary_search(held.begin(), held.end(), item.get(), std::less<>())) Append(item);
    }
}

void TVariableList::Clear() {
    // Items that another registry still holds are let go; the others stay as
    // spares for the next Add.
    for (std::shared_ptr<TVariableItem>& item : items_) {
        if (item.use_count() > 1) item.reset();
    }
    count_ = 0;
    behind_ = nullptr;
    indexed_ = false;
}

void TVariableList::Reserve(int count) {
    if (count > 0) items_.reserve(static_cast<std::size_t>(count));
}

// Lists of up to this many items are looked through one item after another.
constexpr std::size_t UnindexedLookupLimit = 32;

const TVariableItem* TVariableList::OwnItemNamed(std::string_view name) const {
    if (count_ > UnindexedLookupLimit) return IndexedItemNamed(name);
    for (std::size_t i = 0; i < count_; ++i) {
        if (items_[i]->Name == name) return items_[i].get();
    }
    return nullptr;
}

const TVariableItem* TVariableList::IndexedItemNamed(std::string_view name) const {
    if (!indexed_) {
        index_.clear();
        index_.reserve(count_);
        // The first item of a name is kept: a later one never replaces it.
        for (std::size_t i = 0; i < count_; ++i) index_.try_emplace(items_[i]->Name, items_[i].get());
        indexed_ = true;
    }
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

Extended TVariableList::Lookup(std::string_view name) const {
    // The first item of the name decides, also when it holds no value: the
    // lists behind are reached only when no own item has the name.
    Extended result = NoValue();
    for (const TVariableList* list = this; list; list = list->behind_) {
        if (const TVariableItem* item = list->OwnItemNamed(name)) {
            result = item->Value;
            break;
        }
    }
    // A stored NaN means "no value", exactly like a missing name.
    if (IsNaN(result)) throw EParsingError(FormatMessage(msg::VariableNotFound, name));
    return result;
}

int TVariableList::Count() const {
    std::size_t count = 0;
    for (const TVariableList* list = this; list; list = list->behind_) count += list->count_;
    return static_cast<int>(count);
}

TVariableItem& TVariableList::Items(int index) {
    if (index >= 0) {
        auto rest = static_cast<std::size_t>(index);
        for (const TVariableList* list = this; list; list = list->behind_) {
            if (rest < list->count_) return *list->items_[rest];
            rest -= list->count_;
        }
    }
    throw EListError(FormatMessage(msg::ListIndexOutOfBounds, std::to_string(index)));
}

// ---- Function registry ------------------------------------------------------

TFunctionListItem& TFunctionList::NextItem() {
    if (count_ == items_.size()) items_.emplace_back();
    return items_[count_++];
}

void TFunctionList::TakeNameFromDefinition(TFunctionListItem& item) {
    // pyth(x,y)=... gives pyth, f=x*2 gives f.
    item.Name.assign(FunctionLineName(item.Definition));
}

void TFunctionList::Add(std::string_view line) {
    TFunctionListItem& item = NextItem();
    item.LineWithBlanks.clear();
    item.Definition.assign(line);
    TakeNameFromDefinition(item);
}

void TFunctionList::AddWithoutBlanks(std::string_view line) {
    TFunctionListItem& item = NextItem();
    // The lists come again with every Calculate, mostly as they were: a spare
    // made from the same line already holds its definition and name.
    if (!line.empty() && item.LineWithBlanks == line) return;
    item.LineWithBlanks.assign(line);
    item.Definition.clear();
    ForEachRunBetweenBlanks(line, [&](std::string_view run) { item.Definition.append(run); });
    TakeNameFromDefinition(item);
}

void TFunctionList::Clear() { count_ = 0; }

const std::string& TFunctionList::Lookup(std::string_view name) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const TFunctionListItem& item = items_[i];
        if (item.Name == name) {
            if (item.Definition.empty()) break;  // an empty definition counts as none
            return item.Definition;
        }
    }
    throw EParsingError(FormatMessage(msg::FunctionNotFound, name));
}

int TFunctionList::Count() const { return static_cast<int>(count_); }

// ---- Evaluation context ------------------------------------------------------

void CheckCVF(const TCVFManager& context) {
    if (context.Functions == nullptr) throw ECVFMgmtError(msg::NoFunctionManager);
    if (context.Variables == nullptr) throw ECVFMgmtError(msg::NoVariableManager);
}

Extended VariableValue(const TCVFManager& context, std::string_view name) {
    constexpr std::size_t maxNameLength = 255;  // names travel as short strings
    CheckCVF(context);
    return context.Variables->Lookup(name.substr(0, maxNameLength));
}

const std::string& FunctionDefinitionIn(const TCVFManager& context, std::string_view name) {
    CheckCVF(context);
    return context.Functions->Lookup(name);
}

}  // namespace pelnix
