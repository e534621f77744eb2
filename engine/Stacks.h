// The two stacks of flat evaluation and parenthesis reduction, each with a
// cached Top.
#pragma once

#include <cstdint>
#include <vector>

namespace pelnix {

class TStack {
public:
    void Push(std::int32_t value);
    void Pop();  // only on a non-empty stack
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    std::int32_t Top() const { return top_; }  // 0 when empty

private:
    std::vector<std::int32_t> items_;
    std::int32_t top_ = 0;
};

class TSpecialStack {
public:
    TSpecialStack();
    void Push(long double value);
    void Pop();  // only on a non-empty stack
    int Count() const { return static_cast<int>(items_.size()); }
    long double Top() const { return top_; }  // the no-value NaN when empty

private:
    std::vector<long double> items_;
    long double top_;
};

}  // namespace pelnix
