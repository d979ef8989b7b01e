#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

enum class RendererChoice { Auto, Software, Accelerated };

// The game window and its SDL renderer. The renderer choice matters on machines without a GPU:
// an accelerated renderer is tried only where a hardware render device is present, and taken
// only when it is real hardware (not llvmpipe/softpipe), unless a setting forces one or the
// other.
class Window {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    RendererChoice renderer = RendererChoice::Auto;
    std::string title = "Quorvel";
  };

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False (with the reason in error()) when there is no display or no renderer.
  bool Open(const Options& options);
  void Close();

  [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::string& rendererName() const { return rendererName_; }
  [[nodiscard]] bool vsync() const { return vsync_; }
  // Whether the machine has a GPU an accelerated renderer could run on (on Linux desktops: a
  // DRI render node).
  [[nodiscard]] static bool HasHardwareRenderDevice();
  // The renderer to open for what was asked, SDL_RENDER_DRIVER (may be null) and whether there
  // is hardware: Auto stays Auto (try accelerated, fall back) only with hardware.
  [[nodiscard]] static RendererChoice Resolve(RendererChoice asked, const char* forcedDriver,
                                              bool hardware);
  // Output size in pixels.
  void Size(int& w, int& h) const;

  // Reads the frame being drawn (call before Present) and writes it as PNG.
  bool SaveScreenshot(const std::string& path) const;
  void Clear(float r, float g, float b);
  void Present();

 private:
  bool CreateRenderer(RendererChoice choice);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  std::string rendererName_;
  bool vsync_ = false;
  bool sdlVideo_ = false;
};

}  // namespace platform
