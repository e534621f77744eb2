/*
 * Serves a line's number from the entry kept at its index and reads the text again only when it or
 * the separator differs.
 */
#include "KeptLineValues.h"

#include "NumberText.h"

namespace pelnix {

Extended TKeptLineValues::Value(std::size_t index, std::string_view numberText, char separator) {
    if (index < kept_.size() && kept_[index].Text == numberText && kept_[index].Separator == separator)
        return kept_[index].Value;
    // Reading comes first, so a text that throws leaves kept_ as it was.
    const Extended value = TextToNumber(numberText, separator);
    if (index >= kept_.size()) kept_.resize(index + 1);
    kept_[index] = TKeptValue{std::string(numberText), separator, value};
    return value;
}

}  // namespace pelnix
