/*
 * Sends lines to stderr and to a bounded capture, and answers queries over that capture. Each
 * public function holds the one mutex for its whole body; the mutex is not recursive, so none of
 * them may call another.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace platform {
namespace {

struct LogState {
  std::deque<Log::Entry> entries;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

}  // namespace

std::mutex& Log::Mutex() {
  static std::mutex m;
  return m;
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  LogState& s = State();
  // A string_view need not end in a zero byte, so the length is passed along.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  // Makes room before adding: with 10000 lines held, the oldest goes and the count stays at 10000.
  if (s.entries.size() >= kCaptureLimit) s.entries.pop_front();
  s.entries.push_back({level, std::string(text)});
}

std::vector<Log::Entry> Log::Entries() {
  std::lock_guard lock(Mutex());
  // Copied under the lock, so the caller can walk the result while other threads write.
  return {State().entries.begin(), State().entries.end()};
}

int Log::Count(std::string_view text) {
  std::lock_guard lock(Mutex());
  int n = 0;
  // Each match adds 1; lines already pushed out of the capture are not counted.
  for (const auto& e : State().entries) n += e.text == text;
  return n;
}

int Log::Count(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  int n = 0;
  for (const auto& e : State().entries) n += e.level == level && e.text == text;
  return n;
}

int Log::CountContaining(std::string_view fragment) {
  std::lock_guard lock(Mutex());
  int n = 0;
  for (const auto& e : State().entries) n += e.text.find(fragment) != std::string::npos;
  return n;
}

int Log::CountLevel(LogLevel level) {
  std::lock_guard lock(Mutex());
  int n = 0;
  for (const auto& e : State().entries) n += e.level == level;
  return n;
}

void Log::Clear() {
  std::lock_guard lock(Mutex());
  State().entries.clear();
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard lock(Mutex());
  State().echo = toStderr;
}

}  // namespace platform
