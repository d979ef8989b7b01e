#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "backend/EmbeddedService.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {

// The game backend the game talks to: --backend, else the environment, else its own service on
// this machine. Without any (the embedded one failed to start) every request fails cleanly.
std::unique_ptr<backend::EmbeddedService> ConnectBackend(const quorvel::AppOptions& options) {
  std::string url = options.backendUrl;
  if (url.empty()) {
    const char* env = std::getenv(quorvel::AppOptions::kBackendVariable);
    if (env && *env) url = env;
  }
  std::unique_ptr<backend::EmbeddedService> embedded;
  if (url.empty()) {
    if (!options.dataDir.empty()) platform::DataDirectory::Set(options.dataDir);
    (void)platform::DataDirectory::Ensure();  // made private to the player, as the game does
    try {
      embedded = backend::EmbeddedService::Start(
          platform::DataDirectory::Path(),
          [](const std::string& line) { platform::Log::Info("Backend: " + line); });
      url = embedded->url();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string("The game's own backend did not start: ") + e.what());
      return nullptr;
    }
  }
  platform::GameBackend::Install(std::make_unique<platform::HttpGameBackend>(url));
  return embedded;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = quorvel::AppOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "quorvel: %s\n\n%s", error.c_str(), quorvel::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(quorvel::AppOptions::Usage(), stdout);
    return 0;
  }
  auto embedded = ConnectBackend(*options);
  int rc = quorvel::Application::Run(*options);
  platform::GameBackend::Reset();
  return rc;
}
