#pragma once

#include <filesystem>
#include <string_view>

#include "platform/storage/FileResult.h"

namespace platform {

// Where the game keeps its files (save file, preferences, credentials, achievements, the
// embedded backend's database). In order: the folder set by the app (--data-dir) or a test,
// else $QUORVEL_DATA_DIR, else $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel. The folder
// is made (mode 0700) when something is first written there, not when it is asked for.
class DataDirectory {
 public:
  static constexpr const char* kEnvironmentVariable = "QUORVEL_DATA_DIR";
  static constexpr const char* kFolderName = "quorvel";

  // Overrides the folder for the rest of the process; an empty path goes back to the
  // environment.
  static void Set(const std::filesystem::path& directory);
  // The folder in use, absolute.
  [[nodiscard]] static std::filesystem::path Path();
  // The folder the environment names, ignoring any override.
  [[nodiscard]] static std::filesystem::path FromEnvironment();
  // Makes the folder (and its parents) if it is missing.
  [[nodiscard]] static FileResult Ensure();

  // A file in the folder. The name must be a plain file name: not empty, not "." or "..", no
  // path separator. Anything else is a bug in the caller and throws std::invalid_argument.
  [[nodiscard]] static std::filesystem::path File(std::string_view name);
  [[nodiscard]] static bool IsPlainName(std::string_view name);
};

}  // namespace platform
