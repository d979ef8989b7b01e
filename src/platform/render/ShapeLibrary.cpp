/*
 * Keeps one set of named shapes per engine registry, replacing a known name's contents inside its
 * existing object and giving a new name its own heap object, which stays put when the map
 * rehashes.
 */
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

// The mesh is tessellated here, at registration, so no frame pays for a picture's first drawing.
Shape& ShapeLibrary::Register(const std::string& name, Shape shape) {
  shape.name_ = name;
  // The shape may arrive with a mesh already built; clearing the flag makes mesh() below
  // tessellate afresh.
  shape.meshBuilt_ = false;
  auto it = shapes_.find(name);
  Shape* kept = nullptr;
  if (it != shapes_.end()) {
    *it->second = std::move(shape);
    kept = it->second.get();
  } else {
    auto& slot = shapes_[name];
    slot = std::make_unique<Shape>(std::move(shape));
    kept = slot.get();
  }
  (void)kept->mesh();
  return *kept;
}

const Shape* ShapeLibrary::Find(std::string_view name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : it->second.get();
}

}  // namespace platform
