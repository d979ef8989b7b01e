/*
 * Parses the options, connects a backend, then runs the game and returns its exit code. Bad
 * options end with code 2 and the usage on stderr, while --help prints it on stdout and returns 0.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "app/OwnBackend.h"
#include "platform/backend/GameBackend.h"
#include "platform/storage/DataDirectory.h"

namespace {

// The game backend the game talks to: --backend, else the environment, else its own service.
quorvel::OwnBackend ConnectBackend(const quorvel::AppOptions& options) {
  std::string url = options.backendUrl;
  if (url.empty()) {
    const char* env = std::getenv(quorvel::AppOptions::kBackendVariable);
    // A variable that is set but empty counts as unset.
    if (env && *env) url = env;
  }
  if (url.empty()) {
    // The directory must be set before Path() is read below, so the backend's files land in the
    // chosen folder.
    if (!options.dataDir.empty()) platform::DataDirectory::Set(options.dataDir);
    (void)platform::DataDirectory::Ensure();  // made private to the player, as the game does
  }
  return quorvel::OwnBackend::Connect(
      url, url.empty() ? platform::DataDirectory::Path() : std::filesystem::path());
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
  // Held until main returns, so the service outlives both the game and its client, which is reset
  // first.
  auto own = ConnectBackend(*options);
  int rc = quorvel::Application::Run(*options);
  platform::GameBackend::Reset();
  return rc;
}
