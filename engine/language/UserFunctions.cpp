#include "UserFunctions.h"

#include <memory>
#include <string_view>
#include <vector>

#include "CallMemory.h"
#include "Cancellation.h"
#include "CharClasses.h"
#include "Errors.h"
#include "Expression.h"
#include "FlatEvaluation.h"
#include "FloatingPoint.h"
#include "Registries.h"
#include "StringCollection.h"

namespace pelnix {

namespace {

constexpr std::size_t None = std::string_view::npos;

// Counts a call as running for its whole length; a function that calls
// itself has no way to stop, so the chain is cut before the stack runs out.
class TCallDepthGuard {
public:
    explicit TCallDepthGuard(int& runningCalls) : runningCalls_(runningCalls) {
        if (runningCalls_ >= MaxNestedCalls) throw EParsingError(msg::CallsNestedTooDeep);
        ++runningCalls_;
    }
    ~TCallDepthGuard() { --runningCalls_; }
    TCallDepthGuard(const TCallDepthGuard&) = delete;
    TCallDepthGuard& operator=(const TCallDepthGuard&) = delete;

private:
    int& runningCalls_;
};

// The list binding a call's parameters, the one kept for its depth: a call
// fills in the items and the room that the last call at its depth left,
// instead of allocating its own. Emptied on the way out, which also lets go
// of the caller's variables standing behind it.
class TBoundList {
public:
    TBoundList(TCallMemory& memory, int depth) : list_(memory.ParameterList(depth)) {}
    ~TBoundList() { list_.Clear(); }
    TBoundList(const TBoundList&) = delete;
    TBoundList& operator=(const TBoundList&) = delete;
    TVariableList& List() { return list_; }

private:
    TVariableList& list_;
};

bool IsSeparator(char c) { return c == ',' || c == '#'; }

// The text between the first "(" and the ")" after it: a.b(x,y)=... gives x,y.
std::string_view ListSlice(std::string_view text) {
    return StringCollection.SliceBefore(")", StringCollection.SliceAfter("(", text, 0), 0);
}

// The list copied with its blanks removed, illegal characters refused, and a
// final "#" so that the last argument or parameter is closed like the others.
std::string CheckedList(std::string_view list) {
    std::string text;
    text.reserve(list.size() + 1);  // the "#" included
    text.assign(list);
    CheckExpressionText(text);
    if (text.empty() || text.back() != '#') text += '#';
    return text;
}

std::string BodyText(std::string_view definition) {
    std::string body(StringCollection.SliceAfter("=", definition, 0));
    CheckExpressionText(body);
    return body;
}

std::string ParameterText(std::string_view definition) {
    return CheckedList(ListSlice(StringCollection.SliceBefore("=", definition, 0)));
}

int SeparatorCount(std::string_view list) {
    int count = 0;
    for (const char c : list) count += IsSeparator(c) ? 1 : 0;
    return count;
}

// One unbound item per name; characters in front of a name's first letter
// or "_" are dropped, later ones belong to the name.
void AddParameters(std::string_view parameters, TVariableList& bound) {
    std::size_t mark = None;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const char c = parameters[i];
        if (chars::IsNameChar(c)) {
            if (mark == None) mark = i;
        } else if (IsSeparator(c) && mark != None) {
            bound.Add(parameters.substr(mark, i - mark), NoValue());
            mark = None;
        }
    }
}

// A definition that fails its checks is never kept and fails again each time.
std::shared_ptr<const TPreparedDefinition> PreparedDefinition(TCallMemory& memory, std::string_view definition) {
    if (auto kept = memory.FindPrepared(definition)) return kept;
    auto prepared = std::make_shared<TPreparedDefinition>();
    prepared->Body = BodyText(definition);
    prepared->Parameters = ParameterText(definition);
    prepared->ParameterCount = SeparatorCount(prepared->Parameters);
    prepared->Definition.assign(definition);
    memory.KeepPrepared(prepared);
    return prepared;
}

// The n-th non-empty argument, evaluated in the caller's context, goes to the
// n-th parameter; one argument too many fails on the list index.
void BindArguments(const TScope& scope, std::string_view arguments, TVariableList& bound) {
    std::size_t mark = None;
    int index = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!IsSeparator(arguments[i])) {
            if (mark == None) mark = i;
            continue;
        }
        if (mark == None) continue;
        TExpression argument{.Text = arguments.substr(mark, i - mark)};
        argument.Evaluate(scope);
        bound.Items(index).Value = argument.Value;
        ++index;
        mark = None;
    }
}

}  // namespace

void EvaluateFunction(const TScope& scope, TFunction& call) {
    TEngine& engine = scope.Engine;
    engine.Stops.ThrowIfCancelled();
    const TCallDepthGuard depth(engine.CallMemory.RunningCalls);
    TBoundList boundList(engine.CallMemory, engine.CallMemory.RunningCalls - 1);
    TVariableList& bound = boundList.List();
    const std::string arguments = CheckedList(ListSlice(call.CallText));
    const std::shared_ptr<const TPreparedDefinition> prepared = PreparedDefinition(engine.CallMemory, call.Definition);
    bound.Reserve(prepared->ParameterCount);
    AddParameters(prepared->Parameters, bound);
    BindArguments(scope, arguments, bound);

    // The caller's variables come after the parameters, as if merged; the
    // caller's scope stays as it is, in force again once the body is done.
    bound.PutInFrontOf(scope.Context.Variables);
    const TScope inBody{engine, TCVFManager{scope.Context.Functions, &bound}};
    TExpression body{.Text = prepared->Body};
    body.Evaluate(inBody);
    call.Value = body.Value;
}

}  // namespace pelnix
