// Lines typed on a Windows console, as the session and the batch reading
// take them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConsoleInput.h"

namespace pelnix::cli {
namespace {

TEST(ConsoleInputTest, ATypedLineIsUtf8WithoutTheConsolesLineEnd) {
    const struct {
        std::wstring Typed;
        std::optional<std::string> Line;
    } rows[] = {
        {L"1+1\r\n", "1+1"},
        {L"\r\n", ""},
        {L"pyth(3,4)\n", "pyth(3,4)"},
        {L"\x5706=1\r\n", "\xe5\x9c\x86=1"},                  // 圆=1
        {L"\xd83d\xde00\r\n", "\xf0\x9f\x98\x80"},            // a character beyond 16 bits
        {L"a\rb\r\n", "a\rb"},                                // only the line end goes
        {L"\x1a\r\n", std::nullopt},                          // Ctrl+Z ends the input
        {L"", std::nullopt},
        {L"1\x1a\r\n", "1\x1a"},                              // only at the start of a line
        {std::wstring(10000, L'9') + L"\r\n", std::string(10000, '9')},
    };
    for (const auto& row : rows) EXPECT_EQ(ConsoleLine(row.Typed), row.Line) << row.Typed.size() << " characters";
}

}  // namespace
}  // namespace pelnix::cli
