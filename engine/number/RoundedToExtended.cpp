/*
 * Rounds a 128-bit significand once to Extended in integer arithmetic, ties to even.
 */
#include "Extended.h"
#include "SoftExtended.h"

namespace pelnix {

Extended RoundedToExtended(bool negative, int binaryExponent, unsigned __int128 significand) {
    // A zero significand gives a signed zero.
    const SoftExtended rounded = SoftExtended::FromParts(negative, binaryExponent, significand);
    return ExtendedFromBits(rounded.SignExponent(), rounded.Significand());
}

}  // namespace pelnix
