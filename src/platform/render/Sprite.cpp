/*
 * Wraps the library's Shape pointer without copying the shape; a failed lookup is logged and
 * yields an empty Sprite.
 */
#include "platform/render/Sprite.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/ShapeLibrary.h"

namespace platform {

Sprite Sprite::Named(std::string_view name) {
  const Shape* shape = ShapeLibrary::Default().Find(name);
  if (shape == nullptr) Log::Warning("No shape named " + std::string(name));
  return Sprite(shape);
}

}  // namespace platform
