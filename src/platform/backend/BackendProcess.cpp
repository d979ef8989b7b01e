/*
 * Spawns the backend with two pipes and ties its life to the object returned. Its output pipe is
 * read on the worker, cut into lines, and searched for the announcement until one line settles the
 * ready callback; other lines go to the log. The input pipe carries no data: its closing is the
 * signal. The destructor ends the watch, closes that pipe, sends the stop signal and then blocks
 * until the child is reaped.
 */
#include "platform/backend/BackendProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Worker.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kAnnouncement = "listening on ";
constexpr std::size_t kMaxLine = 4096;
constexpr const char* kEndedEarly = "the game's own backend ended before it was ready";
constexpr const char* kNoAddress = "the game's own backend announced no usable address";

}  // namespace

// What the child writes, read on the worker line by line until it closes its end.
struct BackendProcess::Announcement {
  // Owned here: closed when both the process object and the watch callback have let go of this
  // struct.
  int fd = -1;
  std::string text;  // the part of a line read so far
  Ready ready;       // emptied once it ran
  LineSink log;

  ~Announcement() {
    if (fd >= 0) close(fd);
  }

  // Takes one line without its newline. Once the ready callback has been spent, a second
  // announcement is logged like any other line.
  void Line(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const auto at = ready ? line.find(kAnnouncement) : std::string::npos;
    if (at == std::string::npos) {
      if (log && !line.empty()) log(line);
      return;
    }
    std::string url = line.substr(at + std::strlen(kAnnouncement));
    if (url.starts_with("http://") || url.starts_with("https://"))
      std::exchange(ready, nullptr)(std::move(url), {});
    else
      std::exchange(ready, nullptr)(std::nullopt, kNoAddress);
  }

  // True while the child's end is open.
  bool Read() {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Nothing to read just now, or a signal cut in: the pipe is still open, so the watch goes on.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      std::size_t start = 0;
      for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        Line(text.substr(start, end - start));
        start = end + 1;
      }
      // Keeps the unfinished tail: "ab\ncd" hands on "ab" and leaves "cd" for the next read to
      // complete.
      text.erase(0, start);
      if (text.size() > kMaxLine) {  // a line without end: taken as it is
        Line(std::exchange(text, {}));
      }
      return true;
    }
    // The last line may lack a newline and may still be the announcement, so it is handled before
    // the early end is reported.
    if (!text.empty()) Line(std::exchange(text, {}));
    if (ready) std::exchange(ready, nullptr)(std::nullopt, kEndedEarly);
    return false;
  }
};

std::filesystem::path BackendProcess::BesideGame() {
  std::error_code ec;
  // The link names the running program whatever the working directory is. If it can't be read, the
  // bare file name is returned.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(kExecutableName) : self.parent_path() / kExecutableName;
}

std::unique_ptr<BackendProcess> BackendProcess::Start(const std::filesystem::path& executable,
                                                      const std::vector<std::string>& args,
                                                      Ready ready, LineSink log,
                                                      std::string& error) {
  return Start(executable, args, std::move(ready), std::move(log), error, Worker::Shared());
}

std::unique_ptr<BackendProcess> BackendProcess::Start(const std::filesystem::path& executable,
                                                      const std::vector<std::string>& args,
                                                      Ready ready, LineSink log, std::string& error,
                                                      Worker& worker) {
  // Both pipes are closed on exec, so no other program this game starts holds them; the child
  // gets its ends as standard input, and as standard output and error.
  int lifeline[2];
  int output[2];
  if (pipe2(lifeline, O_CLOEXEC) != 0) {
    error = std::string("no pipe for the backend: ") + std::strerror(errno);
    return nullptr;
  }
  if (pipe2(output, O_CLOEXEC) != 0) {
    error = std::string("no pipe for the backend: ") + std::strerror(errno);
    close(lifeline[0]);
    close(lifeline[1]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, lifeline[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  // Nothing else of the game (its window connection, files, sockets) goes to the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own: a terminal's interrupt stops the game, which then stops the
  // backend in order, rather than both at once.
  posix_spawnattr_setpgroup(&attributes, 0);
  // A child inherits the signal mask of the thread that spawns it; with the stop signal blocked
  // there, it would never act on it. An empty mask rules that out.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words;
  words.push_back(executable.string());
  words.insert(words.end(), args.begin(), args.end());
  words.emplace_back(kExitWithStdin);
  // These pointers lead into the strings of `words`, which must not change until the spawn is
  // done.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc =
      posix_spawn(&pid, words.front().c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The child has its own copies now. Were the game to keep the output's write end, reading would
  // never reach the end after the child exits.
  close(lifeline[0]);
  close(output[1]);
  // The spawn call returns its error number instead of setting errno.
  if (rc != 0) {
    error = "cannot start " + executable.string() + ": " + std::strerror(rc);
    close(lifeline[1]);
    close(output[0]);
    return nullptr;
  }
  // Keeps a read from holding up the worker when the pipe is empty. The flag is on the game's end
  // only, so the child's writes still block as usual.
  fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);

  auto process = std::unique_ptr<BackendProcess>(new BackendProcess());
  process->worker_ = &worker;
  process->pid_ = pid;
  process->lifeline_ = lifeline[1];
  process->announcement_ = std::make_shared<Announcement>();
  process->announcement_->fd = output[0];
  process->announcement_->ready = std::move(ready);
  process->announcement_->log = std::move(log);
  // Comes last because the callback may run on the worker from here on, even before this function
  // returns; the struct has to be filled in by then.
  process->watch_ = worker.Watch(
      output[0], [announcement = process->announcement_] { return announcement->Read(); });
  return process;
}

// Blocks the caller for up to the grace time, looking every 5 ms, and for the reaping after a
// kill.
BackendProcess::~BackendProcess() {
  worker_->Unwatch(watch_);
  close(lifeline_);
  kill(pid_, SIGTERM);
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(kStopGraceMs);
  int status = 0;
  while (true) {
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    // Zero means the child is still running. An error other than an interrupted call means there
    // is no child left to wait for.
    if (ended == pid_ || (ended < 0 && errno != EINTR)) break;
    if (Clock::now() >= until) {
      // This signal can't be caught or ignored, so the wait that follows needs no time limit; it
      // also keeps the child from staying behind as a zombie.
      kill(pid_, SIGKILL);
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace platform
