#pragma once

#include <SDL.h>

namespace benchsupport {

// A hidden window with SDL's pure software renderer on the offscreen (or dummy) video driver.
struct HiddenWindow {
  HiddenWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_VideoInit("offscreen") != 0 && SDL_VideoInit("dummy") != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~HiddenWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
  }
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace benchsupport
