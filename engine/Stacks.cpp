#include "Stacks.h"

#include "FloatingPoint.h"

namespace pelnix {

// The back of each vector is the front of the stack, so push and pop are O(1).

void TStack::Push(std::int32_t value) {
    items_.push_back(value);
    top_ = value;
}

void TStack::Pop() {
    items_.pop_back();
    top_ = items_.empty() ? 0 : items_.back();
}

void TStack::Clear() {
    items_.clear();
    top_ = 0;
}

TSpecialStack::TSpecialStack() : top_(NoValue()) {}

void TSpecialStack::Push(long double value) {
    items_.push_back(value);
    top_ = value;
}

void TSpecialStack::Pop() {
    items_.pop_back();
    top_ = items_.empty() ? NoValue() : items_.back();
}

}  // namespace pelnix
