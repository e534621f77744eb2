#include "Expression.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Builtins.h"
#include "Cancellation.h"
#include "CharClasses.h"
#include "Errors.h"
#include "FlatEvaluation.h"
#include "NumberText.h"
#include "Registries.h"
#include "SmallText.h"
#include "Stacks.h"
#include "UserFunctions.h"

namespace pelnix {

namespace {

constexpr std::size_t None = std::string_view::npos;

using chars::IsNameChar;
bool IsLetter(char c) { return IsNameChar(c) && c != '_'; }
bool IsDigitOrDot(char c) { return c == '.' || (c >= '0' && c <= '9'); }

// Only the blank (code 32) counts as blank between a group and its neighbours.
std::size_t LastNonBlank(std::string_view text) { return text.find_last_not_of(' '); }
std::size_t FirstNonBlank(std::string_view text) { return text.find_first_not_of(' '); }

// Start of the function name that ends just before the "(" at open; open
// itself when there is none. A digit or "." belongs to the name only with a
// letter or "_" directly in front of it.
std::size_t NameStart(std::string_view text, std::size_t open) {
    if (open == 0 || !IsNameChar(text[open - 1])) return open;
    std::size_t start = open;
    while (start > 0) {
        const char c = text[start - 1];
        const bool taken = IsNameChar(c) || (IsDigitOrDot(c) && start >= 2 && IsNameChar(text[start - 2]));
        if (!taken) break;
        --start;
    }
    return start;
}

[[noreturn]] void RaiseIllegalExpression() { throw EUnexpectedExpression(msg::IllegalExpression); }

// A group's value must not run together with an operand behind it: 2(3),
// (1)(2) and (2)e5 would otherwise read as one number.
void CheckNothingGluedAfter(std::string_view after) {
    const std::size_t next = FirstNonBlank(after);
    if (next == None) return;
    const char c = after[next];
    if (IsDigitOrDot(c) || IsLetter(c) || c == '(') RaiseIllegalExpression();
}

// Likewise in front: a number before a group or call, or a name before a
// group that is not a call.
void CheckNothingGluedBefore(std::string_view before, bool isCall) {
    const std::size_t last = LastNonBlank(before);
    if (last == None) return;
    const char c = before[last];
    if (IsDigitOrDot(c) || (!isCall && IsLetter(c))) RaiseIllegalExpression();
}


// A call of a user function: the definition is read in the registry, without a copy.
Extended CallUserFunction(const TScope& scope, std::string_view name, std::string_view callText) {
    TFunction call{.CallText = callText, .Definition = FunctionDefinitionIn(scope.Context, name)};
    EvaluateFunction(scope, call);
    return call.Value;
}

// Inner never holds parentheses, so evaluating it as an expression is its
// flat evaluation; it is read in place, without a copy.
Extended GroupValue(const TScope& scope, std::string_view name, std::string_view inner, std::string_view callText) {
    if (name.empty()) return EvaluateFlat(scope, inner);
    if (IsBuiltinFunction(name)) return CallBuiltinFunction(name, EvaluateFlat(scope, inner), scope.Engine.Random);
    return CallUserFunction(scope, name, callText);
}

// The value as number text, written into the one buffer the engine keeps for
// it, so that a value of many digits costs no string of its own.
std::string_view GroupValueText(TEngine& engine, Extended value) {
    std::string& text = engine.GroupValueText;
    text.clear();
    AppendNumberText(text, value, engine.DecimalSeparator);
    return text;
}

// A negative value where an operand begins gets "0+" in front, so that its
// sign stays with it instead of turning into a subtraction: (0-3)^2 is 9.
void AppendGroupValue(TEngine& engine, TReducedText& reduced, Extended value) {
    if (value < 0) {
        const std::string_view before = reduced.View();
        const std::size_t last = LastNonBlank(before);
        if (last == None || before[last] == '(' || before[last] == ',' || before[last] == '#') {
            reduced.Append("0+");
        }
    }
    reduced.Append(GroupValueText(engine, value));
}

struct TParenthesisCount {
    std::size_t Opening = 0;
    std::size_t Closing = 0;
    bool EmptyPair = false;     // "()" somewhere
    std::size_t MaxDepth = 0;  // of "(" still open at one time

    bool None() const { return Opening == 0 && Closing == 0; }
};

TParenthesisCount CountParentheses(std::string_view text) {
    TParenthesisCount count;
    char previous = '\0';
    for (const char c : text) {
        if (c == '(') {
            ++count.Opening;
            if (count.Opening > count.Closing)
                count.MaxDepth = std::max(count.MaxDepth, count.Opening - count.Closing);
        }
        if (c == ')') {
            ++count.Closing;
            if (previous == '(') count.EmptyPair = true;
        }
        previous = c;
    }
    return count;
}

std::size_t NextParenthesis(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] != '(' && text[from] != ')') ++from;
    return from;
}

// Groups are reduced in the order of their ")", each replaced (with its name)
// by its value as number text. A value never holds parentheses and never
// forms a new "()", so the checks are made once, and one left-to-right pass
// does the work: reduced holds the text already rewritten, opens the
// positions of its "(" still waiting for their ")".
void ReduceGroups(const TScope& scope, std::string_view input, const TParenthesisCount& count, TReducedText& reduced) {
    if (count.EmptyPair) RaiseIllegalExpression();
    if (count.Opening != count.Closing) throw EParsingError(msg::UnpairedParentheses);

    reduced.Reserve(input.size());
    TStackEntries<std::size_t, 16> opens;
    opens.Reserve(count.MaxDepth);
    for (std::size_t i = 0;;) {
        const std::size_t parenthesis = NextParenthesis(input, i);
        reduced.Append(input.substr(i, parenthesis - i));
        if (parenthesis == input.size()) return;
        i = parenthesis + 1;
        if (input[parenthesis] == '(') {
            opens.PushBack(reduced.Size());
            reduced.Append('(');
            continue;
        }
        scope.Engine.Stops.ThrowIfCancelled();  // once per group
        const std::string_view after = input.substr(i);
        if (opens.Empty()) {
            // A ")" in front of every "(": its group is all that comes before
            // it and only the ")" goes, so a "(" is left without a partner.
            CheckNothingGluedAfter(after);
            EvaluateFlat(scope, reduced.View());
            throw EParsingError(msg::UnpairedParentheses);
        }
        const std::size_t open = opens.Back();
        opens.PopBack();
        // The ")" joins the group for a moment: a call's text is name(inner).
        reduced.Append(')');
        const std::string_view text = reduced.View();
        const std::size_t nameStart = NameStart(text, open);
        const std::string_view name = text.substr(nameStart, open - nameStart);
        const std::string_view inner = text.substr(open + 1, text.size() - open - 2);
        CheckNothingGluedAfter(after);
        CheckNothingGluedBefore(text.substr(0, nameStart), !name.empty());
        const Extended value = GroupValue(scope, name, inner, text.substr(nameStart));
        reduced.Truncate(nameStart);
        AppendGroupValue(scope.Engine, reduced, value);
    }
}

}  // namespace

std::string_view ReduceParentheses(const TScope& scope, std::string_view text, TReducedText& reduced) {
    const TParenthesisCount count = CountParentheses(text);
    if (count.None()) return text;
    ReduceGroups(scope, text, count, reduced);
    return reduced.View();
}

void TExpression::Evaluate(const TScope& scope) {
    // A text without parentheses is evaluated as it stands, without a copy.
    TReducedText reduced;
    Value = EvaluateFlat(scope, ReduceParentheses(scope, Text, reduced));
}

}  // namespace pelnix
