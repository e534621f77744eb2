// UTF-8, in which the program holds every text, and UTF-16, in which Windows
// takes and gives names and console text.
#pragma once

#include <string>
#include <string_view>

namespace pelnix::cli {

// Bytes that are no UTF-8 become U+FFFD, as Windows converts them.
std::wstring Widened(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Narrowed(std::wstring_view utf16);

}  // namespace pelnix::cli
