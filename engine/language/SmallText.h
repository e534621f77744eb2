// A growing byte text for the work texts of one evaluation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace pelnix {

// The first InlineSize bytes live inside the object, so the short texts that
// most evaluations work on never touch the heap; a longer text moves to the
// heap, growing by doubling unless Reserve gave it room enough.
template <std::size_t InlineSize>
class TSmallText {
public:
    TSmallText() = default;
    // data_ may point into the object itself.
    TSmallText(const TSmallText&) = delete;
    TSmallText& operator=(const TSmallText&) = delete;

    // Room for capacity bytes in all, taken at once.
    void Reserve(std::size_t capacity) {
        if (capacity > capacity_) MoveTo(capacity);
    }
    void Append(char c) {
        if (size_ == capacity_) MoveTo(2 * capacity_);
        data_[size_++] = c;
    }
    void Append(std::string_view text) {
        if (text.size() > capacity_ - size_) MoveTo(std::max(2 * capacity_, size_ + text.size()));
        std::copy(text.begin(), text.end(), data_ + size_);
        size_ += text.size();
    }
    // Keeps the first size bytes; size is at most Size().
    void Truncate(std::size_t size) { size_ = size; }

    std::size_t Size() const { return size_; }
    std::string_view View() const { return {data_, size_}; }

private:
    void MoveTo(std::size_t capacity) {
        auto heap = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy(data_, data_ + size_, heap.get());
        heap_ = std::move(heap);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    char inline_[InlineSize];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = InlineSize;
};

}  // namespace pelnix
