#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform {

class Component;

// Logs a caught failure at error level, naming where it happened.
void LogFailure(std::string_view where, std::exception_ptr error);
// "Object/Type" for log lines.
std::string DescribeComponent(const Component& c);

// Runs fn; any exception is logged at error level with `where` and swallowed, so one broken
// piece never stops the frame.
template <class F>
bool RunGuarded(std::string_view where, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    LogFailure(where, std::current_exception());
    return false;
  }
}

// Same, naming the component and the call ("Ship/PlayerShoot.Update").
template <class F>
bool RunGuarded(const Component& c, const char* call, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    LogFailure(DescribeComponent(c) + "." + call, std::current_exception());
    return false;
  }
}

}  // namespace platform
