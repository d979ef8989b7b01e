#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

// A read-back frame: tightly packed RGBA bytes, top row first.
class FramePixels {
 public:
  FramePixels() = default;
  FramePixels(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool empty() const { return width_ <= 0 || height_ <= 0; }
  [[nodiscard]] std::uint8_t* data() { return bytes_.data(); }
  [[nodiscard]] const std::uint8_t* data() const { return bytes_.data(); }
  // Pixel at (x, y), clamped to the frame; transparent black for an empty frame.
  [[nodiscard]] Rgba8 At(int x, int y) const;
  void Resize(int width, int height);

  // Writes the frame as a PNG file; false (and a logged warning) when it cannot.
  bool SavePng(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
