#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Shape.h"

namespace platform {

class Engine;

// Shapes by name: the game registers its pictures once at start-up and sprites refer to them.
// A shape's address stays valid for the library's life; registering a name again replaces the
// picture in place, so sprites that hold it show the new one.
class ShapeLibrary {
 public:
  // The library of the current engine's scenes (see EngineRegistry).
  static ShapeLibrary& Default();
  // The library of one engine's scenes.
  static ShapeLibrary& Of(Engine& engine);

  Shape& Register(const std::string& name, Shape shape);
  [[nodiscard]] const Shape* Find(std::string_view name) const;
  [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  [[nodiscard]] int size() const { return static_cast<int>(shapes_.size()); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<Shape>, Hash, std::equal_to<>> shapes_;
};

}  // namespace platform
