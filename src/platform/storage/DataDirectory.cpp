#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFile.h"

namespace platform {
namespace {

struct Override {
  std::mutex mutex;
  std::filesystem::path path;
};

Override& TheOverride() {
  static Override o;
  return o;
}

// An environment variable, or empty when unset or empty.
std::filesystem::path FromVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

// $HOME, else the account's home from the password database.
std::filesystem::path HomeFolder() {
  std::filesystem::path home = FromVariable("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  return {};
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal();
}

}  // namespace

void DataDirectory::Set(const std::filesystem::path& directory) {
  Override& o = TheOverride();
  std::lock_guard lock(o.mutex);
  o.path = directory.empty() ? directory : Absolute(directory);
}

std::filesystem::path DataDirectory::Path() {
  {
    Override& o = TheOverride();
    std::lock_guard lock(o.mutex);
    if (!o.path.empty()) return o.path;
  }
  return FromEnvironment();
}

std::filesystem::path DataDirectory::FromEnvironment() {
  if (std::filesystem::path own = FromVariable(kEnvironmentVariable); !own.empty())
    return Absolute(own);
  // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::filesystem::path xdg = FromVariable("XDG_DATA_HOME"); xdg.is_absolute())
    return (xdg / kFolderName).lexically_normal();
  if (std::filesystem::path home = HomeFolder(); !home.empty())
    return Absolute(home / ".local" / "share" / kFolderName);
  // No home at all (a bare service account): keep the files next to where we were started.
  return Absolute(std::filesystem::path("." + std::string(kFolderName)));
}

FileResult DataDirectory::Ensure() {
  return AtomicFile::CreateDirectories(Path());
}

bool DataDirectory::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path DataDirectory::File(std::string_view name) {
  if (!IsPlainName(name))
    throw std::invalid_argument("not a plain file name for the data folder: \"" +
                                std::string(name) + "\"");
  return Path() / std::filesystem::path(name);
}

}  // namespace platform
