/*
 * Opens the window in a fixed order: choose the renderer kind, start SDL video, create the window,
 * then create the renderer. A failed step stores its reason in error_ and returns false without
 * undoing the earlier ones; Close, which the destructor also calls, releases whatever was reached.
 * Auto may end on either kind of renderer, so rendererName_ and vsync_ record what was really
 * obtained.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The OpenGL renderer string, to tell a software rasteriser from a GPU.
std::string GlRendererString() {
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program needs no link to a GL library. It is called only after
  // an opengl renderer has been created, since glGetString needs a current context and gives null
  // without one.
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!fn) return {};
  const unsigned char* s = fn(0x1F01 /* GL_RENDERER */);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// Matches by substring because the renderer string carries more than the name. An empty string, as
// for a renderer that is not OpenGL, counts as not software.
bool IsSoftwareGl(const std::string& glRenderer) {
  return glRenderer.find("llvmpipe") != std::string::npos ||
         glRenderer.find("softpipe") != std::string::npos ||
         glRenderer.find("Software") != std::string::npos;
}

}  // namespace

bool Window::HasHardwareRenderDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A GPU driver exposes a DRI render node; without one, GL would be a software rasteriser.
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing: the loop then ends
  // and the answer is false. The rfind test means "starts with", so renderD128 counts and card0
  // does not.
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;  // phones and the other desktops always have a GPU behind their renderer
#endif
}

RendererChoice Window::Resolve(RendererChoice asked, const char* forcedDriver, bool hardware) {
  // An explicit request wins over both the environment and the hardware check, so Accelerated is
  // tried even where no render node was found.
  if (asked != RendererChoice::Auto) return asked;
  // Only the exact name "software" matters here; another driver name leaves the decision to the
  // hardware check.
  if (forcedDriver != nullptr && std::strcmp(forcedDriver, "software") == 0)
    return RendererChoice::Software;
  return hardware ? RendererChoice::Auto : RendererChoice::Software;
}

Window::~Window() {
  Close();
}

bool Window::Open(const Options& o) {
  // Decided before anything of the video is up: the software path must never load a GL (its
  // rasteriser threads and libraries stay resident once loaded), nor present through one.
  const RendererChoice choice =
      Resolve(o.renderer, SDL_getenv("SDL_RENDER_DRIVER"), HasHardwareRenderDevice());
  // A value the user put in the environment is left alone.
  if (choice != RendererChoice::Accelerated && !SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION"))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Set as soon as video is up, so that Close shuts it down even when a later step fails.
  sdlVideo_ = true;
  // SDL falls back to an invisible driver when there is no display; that is no display to a
  // player unless they asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error_ = "no display (only SDL's " + driverName + " video driver is available)";
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!CreateRenderer(choice)) return false;
  // Applies to fills and lines; textures carry their own blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Log::Info("Video: " + driverName + ", renderer: " + rendererName_ +
            (vsync_ ? " (vsync)" : " (frame limiter)"));
  return true;
}

bool Window::CreateRenderer(RendererChoice choice) {
  if (choice != RendererChoice::Software) {
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      std::string name = info.name ? info.name : "?";
      std::string gl = name.rfind("opengl", 0) == 0 ? GlRendererString() : "";
      // Two tests are needed: the flag marks SDL's own software renderer, while a software GL
      // still reports itself as accelerated and shows only in its string.
      bool software = (info.flags & SDL_RENDERER_SOFTWARE) || IsSoftwareGl(gl);
      // Only Auto turns a software rasteriser down. Accelerated keeps it, because the caller asked
      // for it by name.
      if (software && choice == RendererChoice::Auto) {
        Log::Info("Accelerated renderer is a software rasteriser (" + gl +
                  "); using the software renderer");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      } else {
        rendererName_ = gl.empty() ? name : name + " / " + gl;
        // Read back from the renderer, because asking for vsync does not guarantee it.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        return true;
      }
    } else if (choice == RendererChoice::Accelerated) {
      error_ = std::string("no accelerated renderer: ") + SDL_GetError();
      return false;
    }
  }
  // Reached for Software, and for Auto when the accelerated renderer failed or was turned down.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error_ = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  rendererName_ = "software";
  vsync_ = false;
  return true;
}

void Window::Close() {
  // The renderer goes before the window it draws to. Clearing the pointers and the flag makes a
  // second Close do nothing.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlVideo_ = false;
}

// Gives 0 by 0 without a renderer. On a high-DPI display the result can be larger than the size
// the window was opened with.
void Window::Size(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

bool Window::SaveScreenshot(const std::string& path) const {
  if (!renderer_) return false;
  int w = 0, h = 0;
  Size(w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // The surface and the read use the same pixel format, so the rows need no conversion. The PNG is
  // written only if the read worked, and the surface is freed either way.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                 surface->pitch) == 0 &&
            IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Screenshot to " + path + " failed: " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

void Window::Clear(float r, float g, float b) {
  if (!renderer_) return;
  auto c = [](float v) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are clamped
    // before the cast, which could not hold them.
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
  };
  SDL_SetRenderDrawColor(renderer_, c(r), c(g), c(b), 255);
  SDL_RenderClear(renderer_);
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace platform
