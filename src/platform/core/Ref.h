#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace platform {

// Thrown when a reference or array entry that the scene should have filled is missing. The
// engine's guard logs it and ends the operation that needed it.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

std::string DemangledName(const std::type_info& type);

// A reference that the scene sets. Using it unset throws MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p) {}  // NOLINT: assigned from plain pointers in scene builders
  Ref& operator=(T* p) {
    p_ = p;
    return *this;
  }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  [[nodiscard]] T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* other) const { return p_ == other; }

 private:
  T& Checked() const {
    if (!p_) throw MissingReference("missing reference to " + DemangledName(typeid(T)));
    return *p_;
  }
  T* p_ = nullptr;
};

// Checked element access for arrays the scene fills: an index out of range throws
// MissingReference instead of reading past the end.
template <class C>
decltype(auto) At(C& container, std::ptrdiff_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= container.size()) {
    throw MissingReference("index " + std::to_string(index) + " out of range (size " +
                           std::to_string(container.size()) + ")");
  }
  return container[static_cast<std::size_t>(index)];
}

}  // namespace platform
