/*
 * Turns a caught exception into one error line in the log. The RunGuarded templates catch it, name
 * the place (through DescribeComponent when a component is involved) and hand it to LogFailure.
 * Type names are demangled once per type and then served from a cache.
 */
#include "platform/core/internal/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace platform {

std::string DemangledName(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // A name that fails to demangle is used raw. Template names stay whole, since the last "::" may
  // sit inside an argument: cutting "a::Box<b::C>" there would leave "C>".
  std::string result = status == 0 && name ? name.get() : type.name();
  // Drop namespaces: "quorvel::PlayerShoot" reads as "PlayerShoot" in the log.
  if (auto pos = result.rfind("::");
      pos != std::string::npos && result.find('<') == std::string::npos)
    result = result.substr(pos + 2);
  cache.emplace(type, result);
  return result;
}

std::string DescribeComponent(const Component& c) {
  return c.gameObject().name + "/" + DemangledName(typeid(c));
}

void LogFailure(std::string_view where, std::exception_ptr error) {
  std::string text = "Exception in " + std::string(where) + ": ";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "unknown exception";
  }
  Log::Error(text);
}

}  // namespace platform
