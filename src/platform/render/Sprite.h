#pragma once

#include <string_view>

#include "platform/render/Shape.h"

namespace platform {

// A picture to draw: a reference to a named vector shape, or none. Cheap to copy.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(const Shape* shape) : shape_(shape) {}
  // The shape of that name in the default library; none (and a warning) when it is unknown.
  [[nodiscard]] static Sprite Named(std::string_view name);

  [[nodiscard]] const Shape* shape() const { return shape_; }
  [[nodiscard]] std::string_view name() const {
    return shape_ ? std::string_view(shape_->name()) : std::string_view();
  }
  explicit operator bool() const { return shape_ != nullptr; }
  bool operator==(const Sprite&) const = default;

 private:
  const Shape* shape_ = nullptr;
};

}  // namespace platform
