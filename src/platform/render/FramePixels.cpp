/*
 * Holds one frame as tightly packed RGBA bytes, four to a pixel and row after row, for reading
 * single pixels and saving a PNG.
 */
#include "platform/render/internal/FramePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

FramePixels::FramePixels(int width, int height) {
  Resize(width, height);
}

// Negative sizes become 0, and the pixels are cleared to zero even when the size stays the same.
void FramePixels::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

Rgba8 FramePixels::At(int x, int y) const {
  if (empty()) return {0, 0, 0, 0};
  // Coordinates outside the frame read the nearest edge pixel. The empty check comes first because
  // clamp needs an upper bound no lower than 0.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool FramePixels::SavePng(const std::string& path) const {
  if (empty()) {
    Log::Warning("Cannot write an empty frame to " + path);
    return false;
  }
  // The surface borrows bytes_ without copying, so it must not outlive them, and freeing it leaves
  // them in place.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                         32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Warning(std::string("Cannot wrap the frame for PNG: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Warning("Cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
