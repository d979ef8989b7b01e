#include "platform/render/ShapeLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineRegistry.h"

namespace platform {

ShapeLibrary& ShapeLibrary::Default() {
  return EngineRegistry::Current().Get<ShapeLibrary>();
}

ShapeLibrary& ShapeLibrary::Of(Engine& engine) {
  return engine.registry().Get<ShapeLibrary>();
}

Shape& ShapeLibrary::Register(const std::string& name, Shape shape) {
  shape.name_ = name;
  shape.meshBuilt_ = false;
  auto it = shapes_.find(name);
  if (it != shapes_.end()) {
    *it->second = std::move(shape);
    return *it->second;
  }
  auto& slot = shapes_[name];
  slot = std::make_unique<Shape>(std::move(shape));
  return *slot;
}

const Shape* ShapeLibrary::Find(std::string_view name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : it->second.get();
}

}  // namespace platform
