#include "Registries.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "Errors.h"
#include "FloatingPoint.h"
#include "Random.h"
#include "StringCollection.h"

namespace pelnix {

// ---- Variable registry ------------------------------------------------------

void TVariableList::Add(std::string_view name, long double value) {
    items_.push_back(std::make_shared<TVariableItem>(
        TVariableItem{CutToAnsiWidth(name, MaxVariableNameWidth), value}));
}

void TVariableList::Merge(const TVariableList& source) {
    // A chain of nested user-function calls merges the caller's variables at
    // every level, so this stays near linear: the items held so far are
    // sorted once and each source item is looked for among them. No list
    // holds an item twice, so the appended ones need no check among
    // themselves.
    std::vector<const TVariableItem*> held;
    held.reserve(items_.size());
    for (const auto& item : items_) held.push_back(item.get());
    std::sort(held.begin(), held.end(), std::less<>());
    const std::size_t sourceCount = source.items_.size();  // source may be this list
    for (std::size_t i = 0; i < sourceCount; ++i) {
        const auto& item = source.items_[i];
        if (!std::binary_search(held.begin(), held.end(), item.get(), std::less<>())) items_.push_back(item);
    }
}

void TVariableList::Clear() { items_.clear(); }

long double TVariableList::Lookup(std::string_view name) const {
    long double result = NoValue();
    for (const auto& item : items_) {
        if (item->Name == name) {
            result = item->Value;
            break;
        }
    }
    // A stored NaN means "no value", exactly like a missing name.
    if (std::isnan(result)) throw EParsingError(FormatMessage(msg::VariableNotFound, name));
    return result;
}

int TVariableList::Count() const { return static_cast<int>(items_.size()); }

TVariableItem& TVariableList::Items(int index) {
    if (index < 0 || index >= Count())
        throw EListError(FormatMessage(msg::ListIndexOutOfBounds, std::to_string(index)));
    return *items_[static_cast<std::size_t>(index)];
}

// ---- Function registry ------------------------------------------------------

void TFunctionList::Add(std::string_view line) {
    // The name is what stands before "(" in the part before "=": pyth(x,y)=...
    // gives pyth, f=x*2 gives f.
    const std::string head = StringCollection.TextBefore("=", line, 0);
    items_.push_back(TFunctionListItem{StringCollection.TextBefore("(", head, 0), std::string(line)});
}

void TFunctionList::Clear() { items_.clear(); }

const std::string& TFunctionList::Lookup(std::string_view name) const {
    for (const auto& item : items_) {
        if (item.Name == name) {
            if (item.Definition.empty()) break;  // an empty definition counts as none
            return item.Definition;
        }
    }
    throw EParsingError(FormatMessage(msg::FunctionNotFound, name));
}

int TFunctionList::Count() const { return static_cast<int>(items_.size()); }

// ---- Evaluation context and the engine's process-wide state ----------------

TCVFManager ActiveCVF;
TCVFManager* DefaultCVF = nullptr;
TVariableList* GlobalVariables = nullptr;
TFunctionList* GlobalFunctions = nullptr;

namespace {

int SavedRoundMode = FE_TONEAREST;

TFunctionList& ActiveFunctions() {
    CheckCVF();
    return *ActiveCVF.Functions;
}

TVariableList& ActiveVariables() {
    CheckCVF();
    return *ActiveCVF.Variables;
}

// Milliseconds since midnight of the current day, UTC.
std::uint32_t MillisecondsSinceMidnight() {
    using namespace std::chrono;
    constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(((now % msPerDay) + msPerDay) % msPerDay);
}

}  // namespace

void CheckCVF() {
    if (ActiveCVF.Functions == nullptr) throw ECVFMgmtError(msg::NoFunctionManager);
    if (ActiveCVF.Variables == nullptr) throw ECVFMgmtError(msg::NoVariableManager);
}

void ResetCVF() { ActiveCVF = *DefaultCVF; }

void SetCVF(const TCVFManager& context) { ActiveCVF = context; }

TCVFManager GetCVF() { return ActiveCVF; }

void AddVariable(std::string_view name, long double value) { ActiveVariables().Add(name, value); }

long double VariableValue(std::string_view name) {
    constexpr std::size_t maxNameLength = 255;  // names travel as short strings
    TVariableList& variables = ActiveVariables();
    return variables.Lookup(name.substr(0, maxNameLength));
}

void ClearVariables() { ActiveVariables().Clear(); }

void AddFunction(std::string_view line) { ActiveFunctions().Add(line); }

void FunctionDefinition(std::string_view name, std::string& definition) {
    TFunctionList& functions = ActiveFunctions();
    definition.clear();  // left empty when the lookup fails
    definition = functions.Lookup(name);
}

void ClearFunctions() { ActiveFunctions().Clear(); }

void EngineStartUp() {
    BuildCaseTables();  // the string unit starts first
    SavedRoundMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    SetRandomSeed(MillisecondsSinceMidnight());
    // A start-up without a shut-down before it must not leak the old globals.
    delete GlobalVariables;
    delete GlobalFunctions;
    delete DefaultCVF;
    GlobalVariables = new TVariableList;
    GlobalFunctions = new TFunctionList;
    DefaultCVF = new TCVFManager{GlobalFunctions, GlobalVariables};
    ResetCVF();
}

void EngineShutDown() {
    std::fesetround(SavedRoundMode);
    delete GlobalVariables;
    GlobalVariables = nullptr;
    delete GlobalFunctions;
    GlobalFunctions = nullptr;
    delete DefaultCVF;
    DefaultCVF = nullptr;
    // ActiveCVF is left as it is: nothing evaluates after shut-down, and the
    // next start-up resets it.
}

}  // namespace pelnix
