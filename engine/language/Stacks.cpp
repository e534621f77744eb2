/*
 * Keeps the cached top at the no-value NaN whenever the value stack starts or becomes empty.
 */
#include "Stacks.h"

#include "FloatingPoint.h"

namespace pelnix {

TSpecialStack::TSpecialStack() : top_(NoValue()) {}

void TSpecialStack::Pop() {
    items_.PopBack();
    top_ = items_.Empty() ? NoValue() : items_.Back();
}

}  // namespace pelnix
