#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform {

// Tables that the scenes of one engine share and no other engine sees: the execution order,
// the shapes by name, the layer names, the particles' collision query, caches of the scene
// builders. Each is an object of its own type, made on first use.
class EngineRegistry {
 public:
  template <class T>
  T& Get() {
    auto& slot = slots_[typeid(T)];
    if (!slot) slot = std::make_unique<Slot<T>>();
    return static_cast<Slot<T>&>(*slot).value;
  }

  // The registry of the engine that is running (the current one), or, with no engine at all,
  // one of the process's own for tools and tests that use the tables alone.
  static EngineRegistry& Current();

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> slots_;
};

}  // namespace platform
