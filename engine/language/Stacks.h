// The two stacks of flat evaluation and parenthesis reduction, each with a
// cached Top.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Extended.h"

namespace pelnix {

// The entries of a stack, the last one on top. The first InlineCount live
// inside the object, so a stack that stays small never touches the heap;
// flat evaluation holds at most one entry per priority level.
template <typename T, std::size_t InlineCount>
class TStackEntries {
public:
    TStackEntries() = default;
    // data_ may point into the object itself.
    TStackEntries(const TStackEntries&) = delete;
    TStackEntries& operator=(const TStackEntries&) = delete;

    // Room for capacity entries in all, taken at once.
    void Reserve(std::size_t capacity) {
        if (capacity > capacity_) MoveTo(capacity);
    }
    void PushBack(T value) {
        if (count_ == capacity_) MoveTo(2 * capacity_);
        data_[count_++] = value;
    }
    void PopBack() { --count_; }
    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    T Back() const { return data_[count_ - 1]; }
    void Clear() { count_ = 0; }

private:
    void MoveTo(std::size_t capacity) {
        auto heap = std::make_unique_for_overwrite<T[]>(capacity);
        std::copy(data_, data_ + count_, heap.get());
        heap_ = std::move(heap);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    T inline_[InlineCount];
    std::unique_ptr<T[]> heap_;
    T* data_ = inline_;
    std::size_t count_ = 0;
    std::size_t capacity_ = InlineCount;
};

// Six priority levels: the deepest a flat evaluation's stacks can get.
inline constexpr std::size_t StackInlineCount = 8;

class TStack {
public:
    void Push(std::int32_t value) {
        items_.PushBack(value);
        top_ = value;
    }
    void Pop() {  // only on a non-empty stack
        items_.PopBack();
        top_ = items_.Empty() ? 0 : items_.Back();
    }
    int Count() const { return static_cast<int>(items_.Count()); }
    void Clear() {
        items_.Clear();
        top_ = 0;
    }
    std::int32_t Top() const { return top_; }  // 0 when empty

private:
    TStackEntries<std::int32_t, StackInlineCount> items_;
    std::int32_t top_ = 0;
};

class TSpecialStack {
public:
    TSpecialStack();
    void Push(Extended value) {
        items_.PushBack(value);
        top_ = value;
    }
    void Pop();  // only on a non-empty stack
    int Count() const { return static_cast<int>(items_.Count()); }
    Extended Top() const { return top_; }  // the no-value NaN when empty

private:
    TStackEntries<Extended, StackInlineCount> items_;
    Extended top_;
};

}  // namespace pelnix
