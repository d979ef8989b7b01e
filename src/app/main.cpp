#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "backend/EmbeddedService.h"
#include "platform/backend/BackendProcess.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {

// What runs the game's own backend: a child process, or the service in this process when the
// backend program is not beside the game.
using OwnBackend = std::variant<std::monostate, std::unique_ptr<platform::BackendProcess>,
                                std::unique_ptr<backend::EmbeddedService>>;

// The game's own backend in this process; every request fails cleanly when it cannot start.
OwnBackend StartEmbedded(const std::filesystem::path& data) {
  try {
    auto embedded = backend::EmbeddedService::Start(
        data, [](const std::string& line) { platform::Log::Info("Backend: " + line); });
    platform::GameBackend::Install(std::make_unique<platform::HttpGameBackend>(embedded->url()));
    return embedded;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("The game's own backend did not start: ") + e.what());
    return {};
  }
}

// The game backend the game talks to: --backend, else the environment, else its own service on
// this machine, the quorvel-backend program beside the game on a free loopback port, whose log
// lines join the game's. The game does not wait for it: requests made before it announces its
// address wait in the client.
OwnBackend ConnectBackend(const quorvel::AppOptions& options) {
  std::string url = options.backendUrl;
  if (url.empty()) {
    const char* env = std::getenv(quorvel::AppOptions::kBackendVariable);
    if (env && *env) url = env;
  }
  if (!url.empty()) {
    platform::GameBackend::Install(std::make_unique<platform::HttpGameBackend>(url));
    return {};
  }
  if (!options.dataDir.empty()) platform::DataDirectory::Set(options.dataDir);
  (void)platform::DataDirectory::Ensure();  // made private to the player, as the game does
  const std::filesystem::path data = platform::DataDirectory::Path();
  const std::filesystem::path program = platform::BackendProcess::BesideGame();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(program, ec)) {
    platform::Log::Warning("No " + program.string() +
                           ": the game's own backend runs inside the game");
    return StartEmbedded(data);
  }
  auto client = std::make_unique<platform::HttpGameBackend>(std::string());
  const std::vector<std::string> args = {
      "--listen",   "127.0.0.1:0",
      "--database", (data / backend::EmbeddedService::kDatabaseName).string(),
      "--outbox",   (data / backend::EmbeddedService::kOutboxName).string(),
      "--threads",  std::to_string(backend::EmbeddedService::kThreads)};
  std::string error;
  auto child = platform::BackendProcess::Start(
      program, args,
      [address = client->AddressLater()](std::optional<std::string> at, std::string why) {
        if (!at) platform::Log::Error("The game's own backend did not start: " + why);
        address(std::move(at), platform::GameBackend::kNoBackend);
      },
      [](const std::string& line) { platform::Log::Info("Backend: " + line); }, error);
  if (!child) {
    platform::Log::Error("The game's own backend did not start: " + error);
    return StartEmbedded(data);
  }
  platform::GameBackend::Install(std::move(client));
  return child;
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
  auto own = ConnectBackend(*options);
  int rc = quorvel::Application::Run(*options);
  platform::GameBackend::Reset();
  return rc;
}
