#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace quorvel {

// The game backend the game talks to, installed as the game's client: a configured service, or
// else the game's own on this machine. The game's own is the quorvel-backend program (by default
// the one beside the game) on a free loopback port, with its database and mail outbox in the
// game's data folder, and its log lines in the game's log. The game does not wait for it:
// requests made before it announces its address wait in the client. When the program is missing
// the same service runs inside the game. Whatever runs it stops when this object goes.
class OwnBackend {
 public:
  // `url` empty: the game's own, from `program` (empty: the one beside the game).
  static OwnBackend Connect(const std::string& url, const std::filesystem::path& dataDir,
                            std::filesystem::path program = {});

  OwnBackend(OwnBackend&&) noexcept;
  OwnBackend& operator=(OwnBackend&&) noexcept;
  ~OwnBackend();

  // The process of the game's own backend; -1 when it is not a child process.
  [[nodiscard]] pid_t pid() const;
  // True when the service runs inside the game.
  [[nodiscard]] bool inProcess() const;

 private:
  struct Runner;
  OwnBackend();
  std::unique_ptr<Runner> runner_;
};

}  // namespace quorvel
