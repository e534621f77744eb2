// Case-table helpers for the calculation tests: every outcome is written
// exactly as pelnix-eval prints it, so a failing row can be tried in a shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"

namespace pelnix::testing {

struct TLists {
    std::vector<std::string> Variables = StartVariableLines('.');
    std::vector<std::string> Functions = StartFunctionLines('.');
};

// The value as number text, or "error: " and the error box's text.
inline std::string Outcome(TEngine& engine, const std::string& expression, const TLists& lists = {}) {
    try {
        return Calculate(engine, lists.Variables, lists.Functions, expression);
    } catch (const Exception& error) {
        return "error: " + ErrorBoxText(error.Message);
    }
}

inline std::string ErrorLine(std::string_view message) { return "error: " + ErrorBoxText(message); }
inline std::string ErrorLine(std::string_view pattern, std::string_view arg) {
    return ErrorLine(FormatMessage(pattern, arg));
}

struct TCase {
    std::string Expression;
    std::string Expected;
};

inline void ExpectOutcomes(TEngine& engine, const std::vector<TCase>& cases, const TLists& lists = {}) {
    for (const TCase& row : cases) {
        EXPECT_EQ(Outcome(engine, row.Expression, lists), row.Expected) << "expression: " << row.Expression;
    }
}

// An engine of its own for each test, as the programs own one.
class EngineTest : public ::testing::Test {
protected:
    std::string Outcome(const std::string& expression, const TLists& lists = {}) {
        return testing::Outcome(engine, expression, lists);
    }
    void ExpectOutcomes(const std::vector<TCase>& cases, const TLists& lists = {}) {
        testing::ExpectOutcomes(engine, cases, lists);
    }
    // The scope of a calculation in the engine's active context.
    TScope Scope() { return EngineScope(engine); }

    TEngine engine;
};

}  // namespace pelnix::testing
