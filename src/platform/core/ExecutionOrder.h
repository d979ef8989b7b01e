#pragma once

#include <typeindex>
#include <typeinfo>

namespace platform {

// The per-type priority table of the current engine's scenes: lower runs first within every
// phase; types not in the table run at 0, in creation order.
class ExecutionOrder {
 public:
  template <class T>
  static void Set(int priority) {
    Set(typeid(T), priority);
  }
  static void Set(std::type_index type, int priority);
  static int Get(std::type_index type);
  static void Clear();
};

}  // namespace platform
