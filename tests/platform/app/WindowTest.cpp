/*
 * Checks how the window picks its renderer, first as a table of inputs to Resolve, then by opening
 * a hidden window and looking at what the process has loaded. The second test changes SDL's
 * environment variables, which belong to the whole process, and reads Linux's /proc.
 */
#include "platform/app/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

TEST(WindowRendererChoice, SoftwareWithoutHardwareOrWhenForced) {
  struct Case {
    RendererChoice asked;
    const char* forced;
    bool hardware;
    RendererChoice expected;
  };
  for (const Case& c : {
           // Only Auto is open to change: missing hardware or a forced "software" turns it into
           // Software, and a forced "opengl" does not make up for missing hardware. An explicit
           // choice stands whatever the other two say.
           Case{RendererChoice::Auto, nullptr, true, RendererChoice::Auto},
           Case{RendererChoice::Auto, nullptr, false, RendererChoice::Software},
           Case{RendererChoice::Auto, "software", true, RendererChoice::Software},
           Case{RendererChoice::Auto, "opengl", true, RendererChoice::Auto},
           Case{RendererChoice::Auto, "opengl", false, RendererChoice::Software},
           Case{RendererChoice::Accelerated, nullptr, false, RendererChoice::Accelerated},
           Case{RendererChoice::Accelerated, "software", true, RendererChoice::Accelerated},
           Case{RendererChoice::Software, nullptr, true, RendererChoice::Software},
       }) {
    EXPECT_EQ(Window::Resolve(c.asked, c.forced, c.hardware), c.expected)
        << static_cast<int>(c.asked) << " " << (c.forced ? c.forced : "-") << " " << c.hardware;
  }
}

// Without a GPU the default choice opens the software renderer without ever loading a GL: its
// rasteriser's threads and libraries would stay in the process for the whole run.
TEST(WindowRendererChoice, DefaultWindowWithoutGpuLoadsNoGl) {
  if (Window::HasHardwareRenderDevice()) GTEST_SKIP() << "this machine has a GPU";
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  // Copied, because the pointer from getenv may not survive the changes below.
  const std::string savedDriver = driver ? driver : "";
  unsetenv("SDL_RENDER_DRIVER");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    Window window;
    Window::Options o;
    o.width = 320;
    o.height = 200;
    o.hidden = true;
    ASSERT_TRUE(window.Open(o)) << window.error();
    EXPECT_EQ(window.rendererName(), "software");
    // Read while the window is still open, so the libraries that opening it brought in are listed.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
      EXPECT_EQ(line.find("libGL"), std::string::npos) << line;
      EXPECT_EQ(line.find("libEGL"), std::string::npos) << line;
      EXPECT_EQ(line.find("libLLVM"), std::string::npos) << line;
      EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
    }
  }
  unsetenv("SDL_VIDEODRIVER");
  if (!savedDriver.empty()) setenv("SDL_RENDER_DRIVER", savedDriver.c_str(), 1);
}

}  // namespace
}  // namespace platform
