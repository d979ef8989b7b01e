#pragma once

#include <type_traits>
#include <utility>

#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"

namespace platform {

// The static `Instance` of a scene singleton. It reads as unset once the registered component is
// destroyed, and Call() absorbs a call made while it is unset (a no-op, or a default result), so
// the caller's remaining steps still run.
template <class T>
class InstanceSlot {
 public:
  void Set(T* instance) {
    ptr_ = instance;
    token_ = instance ? instance->lifeToken() : LifeToken{};
  }
  [[nodiscard]] T* get() const { return ptr_ && token_.alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Direct use where the caller must fail without it.
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReference("no " + DemangledName(typeid(T)) + " instance");
    return p;
  }

  template <class R, class C, class... P, class... A>
  R Call(R (C::*method)(P...), A&&... args) const {
    if (T* p = get()) return (p->*method)(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }
  template <class R, class C, class... P, class... A>
  R Call(R (C::*method)(P...) const, A&&... args) const {
    if (T* p = get()) return (p->*method)(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  T* ptr_ = nullptr;
  LifeToken token_;
};

}  // namespace platform
