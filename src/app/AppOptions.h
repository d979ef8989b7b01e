#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Window.h"

namespace quorvel {

// The command line of the game.
struct AppOptions {
  bool headless = false;
  long long frames = 0;  // 0 = run until the window closes
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  platform::RendererChoice renderer = platform::RendererChoice::Auto;
  std::string scene;       // start scene override (tools and tests)
  std::string backendUrl;  // a shared game backend; empty: the environment, else the embedded one
  bool help = false;

  // Parses argv; on a bad option returns nullopt and sets error to a message for the player.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  // The variable that names a shared game backend when --backend is not given.
  static constexpr const char* kBackendVariable = "QUORVEL_BACKEND_URL";
};

}  // namespace quorvel
