/*
 * Builds a hidden window, a software renderer and an SdlRenderBackend in turn; the constructor
 * returns early when a step fails, leaving the later members null. A test has to check ok() first,
 * because backend() has an object to return only when the whole chain succeeded.
 */
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/render/SdlRenderBackend.h"

namespace platform::testing {

// A hidden window with SDL's pure software renderer on the offscreen (or dummy) video driver,
// for tests that look at real pixels.
class SoftwareWindow {
 public:
  SoftwareWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_VideoInit("offscreen") != 0 && SDL_VideoInit("dummy") != 0) return;
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr) backend_ = std::make_unique<SdlRenderBackend>(renderer_);
  }
  ~SoftwareWindow() {
    // Teardown runs in reverse order of creation: the backend was built on the renderer and the
    // renderer on the window, so each goes before what it depends on.
    backend_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_VideoQuit();
  }
  SoftwareWindow(const SoftwareWindow&) = delete;
  SoftwareWindow& operator=(const SoftwareWindow&) = delete;

  [[nodiscard]] bool ok() const { return backend_ != nullptr; }
  [[nodiscard]] SdlRenderBackend& backend() { return *backend_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace platform::testing
