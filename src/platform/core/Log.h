#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The game's log: every line goes to stderr (unless silenced) and into a capture that tests
// and the debug overlay can read back.
class Log {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // A copy of the captured lines, oldest first (at most kCaptureLimit are kept).
  [[nodiscard]] static std::vector<Entry> Entries();
  // How many captured lines equal text exactly (at any level, or at the given one).
  [[nodiscard]] static int Count(std::string_view text);
  [[nodiscard]] static int Count(LogLevel level, std::string_view text);
  // How many captured lines contain the fragment.
  [[nodiscard]] static int CountContaining(std::string_view fragment);
  [[nodiscard]] static int CountLevel(LogLevel level);
  static void Clear();
  static void SetEcho(bool toStderr);

  static constexpr size_t kCaptureLimit = 10000;

 private:
  static std::mutex& Mutex();
};

}  // namespace platform
