#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Worker;

// The game's own backend service as a child process, started without waiting for it. The
// child announces its address on its standard output ("... listening on http://HOST:PORT");
// its output and its log lines come back on one pipe, which the game's worker watches. The child
// ends with the game: when this object goes (a stop signal, then a wait) and, should the game die,
// on its own, as the pipe on its standard input (whose other end only the game holds) closes.
class BackendProcess {
 public:
  static constexpr const char* kExecutableName = "quorvel-backend";
  static constexpr const char* kExitWithStdin = "--exit-with-stdin";
  static constexpr int kStopGraceMs = 5000;  // after the stop signal, before a kill

  // Runs once on the worker: the announced URL, or nullopt and why there is none (the child
  // ended or closed its output first).
  using Ready = std::function<void(std::optional<std::string> url, std::string error)>;
  // Runs on the worker for each line the child writes but its announcement.
  using LineSink = std::function<void(const std::string& line)>;

  // The backend program in the folder of the running game's own executable.
  [[nodiscard]] static std::filesystem::path BesideGame();

  // Starts `executable` with `args` (the stdin watch is added). nullptr, with `error` set, when
  // the child cannot be started; `ready` never runs then.
  static std::unique_ptr<BackendProcess> Start(const std::filesystem::path& executable,
                                               const std::vector<std::string>& args, Ready ready,
                                               LineSink log, std::string& error, Worker& worker);
  static std::unique_ptr<BackendProcess> Start(const std::filesystem::path& executable,
                                               const std::vector<std::string>& args, Ready ready,
                                               LineSink log, std::string& error);
  // Stops the child and waits for it (killing it if it outstays the grace time).
  ~BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }

 private:
  struct Announcement;
  BackendProcess() = default;

  Worker* worker_ = nullptr;
  pid_t pid_ = -1;
  int lifeline_ = -1;  // the write end of the child's standard input; never written
  std::shared_ptr<Announcement> announcement_;
  std::uint64_t watch_ = 0;
};

}  // namespace platform
