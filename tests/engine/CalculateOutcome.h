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
inline std::string Outcome(const std::string& expression, const TLists& lists = {}) {
    try {
        return Calculate(lists.Variables, lists.Functions, expression);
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

inline void ExpectOutcomes(const std::vector<TCase>& cases, const TLists& lists = {}) {
    for (const TCase& row : cases) {
        EXPECT_EQ(Outcome(row.Expression, lists), row.Expected) << "expression: " << row.Expression;
    }
}

// An engine started for each test, as the programs start it.
class EngineTest : public ::testing::Test {
protected:
    TEngineSession session;
};

}  // namespace pelnix::testing
