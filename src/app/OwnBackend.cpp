/*
 * Chooses what serves the game's backend requests and installs an HTTP client for it. A given URL
 * wins; otherwise the program is started as a child process, and if it is missing or cannot start,
 * the same service runs in this process. The Runner owns whichever was started, so its lifetime
 * follows the OwnBackend object.
 */
#include "app/OwnBackend.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "backend/EmbeddedService.h"
#include "platform/backend/BackendProcess.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Log.h"

namespace quorvel {
namespace {

constexpr const char* kNotStarted = "The game's own backend did not start: ";
constexpr const char* kLogPrefix = "Backend: ";

void LogLine(const std::string& line) {
  platform::Log::Info(kLogPrefix + line);
}

}  // namespace

// At most one pointer is set; both are null for a configured URL or when nothing could start.
struct OwnBackend::Runner {
  std::unique_ptr<platform::BackendProcess> child;
  std::unique_ptr<backend::EmbeddedService> embedded;
};

OwnBackend::OwnBackend() : runner_(std::make_unique<Runner>()) {}
// Defaulted here, where Runner is a complete type, as unique_ptr needs to delete it. A moved-from
// object has a null runner_, hence the checks in pid() and inProcess().
OwnBackend::OwnBackend(OwnBackend&&) noexcept = default;
OwnBackend& OwnBackend::operator=(OwnBackend&&) noexcept = default;
OwnBackend::~OwnBackend() = default;

pid_t OwnBackend::pid() const {
  return runner_ && runner_->child ? runner_->child->pid() : -1;
}

bool OwnBackend::inProcess() const {
  return runner_ && runner_->embedded;
}

OwnBackend OwnBackend::Connect(const std::string& url, const std::filesystem::path& dataDir,
                               std::filesystem::path program) {
  OwnBackend own;
  if (!url.empty()) {
    platform::GameBackend::Install(std::make_unique<platform::HttpGameBackend>(url));
    return own;
  }
  if (program.empty()) program = platform::BackendProcess::BesideGame();
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as missing instead of
  // throwing.
  if (std::filesystem::is_regular_file(program, ec)) {
    std::filesystem::create_directories(dataDir, ec);  // a failure shows as the child's
    // Port 0 below lets the system pick, so the address is unknown until the child announces it.
    // The client therefore starts without one, and must exist before the child so that its
    // AddressLater() callback can be handed over.
    auto client = std::make_unique<platform::HttpGameBackend>(std::string());
    const std::vector<std::string> args = {
        "--listen",   "127.0.0.1:0",
        "--database", (dataDir / backend::EmbeddedService::kDatabaseName).string(),
        "--outbox",   (dataDir / backend::EmbeddedService::kOutboxName).string(),
        "--threads",  std::to_string(backend::EmbeddedService::kThreads)};
    std::string error;
    own.runner_->child = platform::BackendProcess::Start(
        program, args,
        [address = client->AddressLater()](std::optional<std::string> at, std::string why) {
          if (!at) platform::Log::Error(kNotStarted + why);
          address(std::move(at), platform::GameBackend::kNoBackend);
        },
        LogLine, error);
    // The client is installed only once the child has started; otherwise it is dropped and control
    // falls through to the embedded service.
    if (own.runner_->child) {
      platform::GameBackend::Install(std::move(client));
      return own;
    }
    platform::Log::Error(kNotStarted + error + "; it runs inside the game instead");
  } else {
    platform::Log::Warning("No " + program.string() +
                           ": the game's own backend runs inside the game");
  }
  try {
    own.runner_->embedded = backend::EmbeddedService::Start(dataDir, LogLine);
    platform::GameBackend::Install(
        std::make_unique<platform::HttpGameBackend>(own.runner_->embedded->url()));
  } catch (const std::exception& e) {
    // Without any service every request fails cleanly ("no_backend").
    platform::Log::Error(kNotStarted + std::string(e.what()));
  }
  return own;
}

}  // namespace quorvel
