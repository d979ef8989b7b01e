#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// A list of plain values that keeps its first N in place and goes to the heap only past them:
// for the short lists every object carries (its running routines), which would otherwise each
// allocate the first time they are used.
template <class T, std::size_t N>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  SmallList() = default;
  SmallList(const SmallList&) = delete;
  SmallList& operator=(const SmallList&) = delete;

  void push_back(T value) {
    if (size_ == capacity_) Grow();
    data()[size_++] = value;
  }
  // Takes every element equal to value off the list, keeping the order of the rest.
  void Remove(const T& value) {
    size_ = static_cast<std::size_t>(std::remove(begin(), end(), value) - begin());
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

 private:
  T* data() { return heap_ ? heap_.get() : inline_; }
  const T* data() const { return heap_ ? heap_.get() : inline_; }
  void Grow() {
    auto bigger = std::make_unique_for_overwrite<T[]>(capacity_ * 2);
    std::copy(begin(), end(), bigger.get());
    heap_ = std::move(bigger);
    capacity_ *= 2;
  }

  T inline_[N] = {};
  std::unique_ptr<T[]> heap_;
  std::size_t size_ = 0, capacity_ = N;
};

}  // namespace platform
