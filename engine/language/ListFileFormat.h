// List files: the variable and function lists as one UTF-8 text file, one
// list line a line. pelnix-eval (--lists, :save) and the window read and write
// them through these functions only, so both make and take the same bytes.
// Opening and writing the file is left to each of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ListLineRules.h"

namespace pelnix {

// Lines exactly as the calculator window's lists hold them.
struct TLists {
    std::vector<std::string> Variables;  // name "=" value
    std::vector<std::string> Functions;  // prototype "=" body

    bool operator==(const TLists&) const = default;
};

// A file larger than this is refused whole: 16 MiB holds some hundred
// thousand list lines, far beyond what a list box shows usefully.
inline constexpr std::size_t ListFileSizeLimit = 16 * 1024 * 1024;

// Why a line does not read back into a list.
enum class TLineFault {
    NoEquals,         // neither a variable nor a function line
    LineBreak,        // a line feed or a carriage return inside the line
    UnreadableValue,  // a variable line whose value is not number text
};

// A line of the file that was left out, numbered from 1.
struct TLeftOutLine {
    std::size_t Number;
    std::string Text;
    TLineFault Fault;
};

struct TListFileContent {
    TLists Lists;
    std::vector<TLeftOutLine> LeftOut;
    // The number of the first line that is not UTF-8 text; 0 when all are.
    // Such a file is not a list file, and nothing else is filled in.
    std::size_t NotUtf8Line = 0;
};

// The lists a file's bytes hold, in file order. Lines end at LF or CR LF;
// blank lines and lines that start with "#" are skipped; a byte order mark
// at the start is passed over. A variable's value is read with the decimal
// separator given. The caller refuses a file larger than ListFileSizeLimit
// instead of passing it on.
TListFileContent ReadListFileText(std::string_view bytes, char decimalSeparator);

// The lists as a list file reads them back, with LF line ends. A line that
// would come back into the other list, or not at all, is left out and
// named in leftOut. Values are read with the decimal separator given.
std::string ListFileText(const TLists& lists, std::vector<std::string>& leftOut, char decimalSeparator);

}  // namespace pelnix
