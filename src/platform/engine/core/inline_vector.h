#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A list that keeps up to N elements inside itself and moves them all to the heap only past N: for
// the many small lists a frame walks in thousands of records (what watches an object, most often one
// thing or two), where a heap array of its own cost each record a cache line more to look at.
// Elements are small values copied as bytes, such as pointers.
template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied as bytes");
    static_assert(N > 0);

  public:
    InlineVector() = default;
    InlineVector(const InlineVector& other) { *this = other; }
    InlineVector& operator=(const InlineVector& other) {
        if (this == &other) return *this;
        clear();
        for (const T& value : other)
            push_back(value);
        return *this;
    }
    InlineVector(InlineVector&& other) noexcept { *this = std::move(other); }
    // The moved-from list is left empty.
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this == &other) return *this;
        inline_ = other.inline_;
        spill_ = std::move(other.spill_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool spilled() const { return spill_ != nullptr; }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }

    void push_back(const T& value) {
        if (!spill_ && size_ == N) spill_ = std::make_unique<std::vector<T>>(inline_.begin(), inline_.end());
        if (spill_) {
            spill_->push_back(value);
        } else {
            inline_[size_] = value;
        }
        ++size_;
    }

    // Removes every element equal to `value`, keeping the others in order; how many went.
    std::size_t erase(const T& value) {
        T* kept = std::remove(begin(), end(), value);
        const auto removed = static_cast<std::size_t>(end() - kept);
        size_ -= static_cast<std::uint32_t>(removed);
        if (spill_) spill_->resize(size_);
        return removed;
    }

    void clear() {
        spill_.reset();
        size_ = 0;
    }

  private:
    T* data() { return spill_ ? spill_->data() : inline_.data(); }
    const T* data() const { return spill_ ? spill_->data() : inline_.data(); }

    std::array<T, N> inline_{};
    std::unique_ptr<std::vector<T>> spill_;  // Every element, once there have been more than N.
    std::uint32_t size_ = 0;
};

}  // namespace engine
