#pragma once

// Counts heap allocations of the whole benchmark binary: include in exactly one .cpp of a
// benchmark executable (it replaces the global operator new).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC cannot see that malloc pairs with free through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchsupport {
inline std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
  benchsupport::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  benchsupport::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
