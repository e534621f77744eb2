// The values read from the variable lines, kept from one Calculate to the
// next: the lists come again with every press and rarely change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Extended.h"

namespace pelnix {

class TKeptLineValues {
public:
    // The value of the number text of the line at index: the one kept when
    // that line held the same text under the same separator, otherwise read
    // now (and kept). A text that cannot be read keeps nothing and fails
    // again the next time.
    Extended Value(std::size_t index, std::string_view numberText, char separator);

private:
    struct TKeptValue {
        std::string Text;
        char Separator = '.';
        Extended Value = 0;
    };
    std::vector<TKeptValue> kept_;
};

}  // namespace pelnix
