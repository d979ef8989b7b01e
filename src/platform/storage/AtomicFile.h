#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileResult.h"

namespace platform {

// Whole-file reads and crash-safe writes. A write goes to a temporary file in the target's
// folder, is synced, and is renamed over the target, so a reader (or the next start after a
// crash) sees either the old file or the new one, never half of one. Nothing here throws: every
// failure comes back as a FileResult and leaves the previous file as it was.
class AtomicFile {
 public:
  static constexpr unsigned kPrivateFile = 0600;
  static constexpr unsigned kPrivateDirectory = 0700;

  // Reads the whole file. A missing file reports NotFound and leaves the output empty.
  [[nodiscard]] static FileResult ReadText(const std::filesystem::path& path, std::string& text);
  [[nodiscard]] static FileResult ReadBytes(const std::filesystem::path& path,
                                            std::vector<std::uint8_t>& bytes);

  // Replaces the file atomically, creating missing folders (mode 0700) on the way. The new
  // file has `mode` (narrowed by the umask, never widened) from the moment it exists.
  [[nodiscard]] static FileResult Write(const std::filesystem::path& path, std::string_view text,
                                        unsigned mode = kPrivateFile);
  [[nodiscard]] static FileResult Write(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes,
                                        unsigned mode = kPrivateFile);

  // Renames a file we cannot use to "NAME.SUFFIX-N" in the same folder, with the first N from 1
  // that is free, so an earlier set-aside file is never overwritten. `movedTo` receives the new
  // name. A regular file gets `mode` first, whatever an older writer gave it: the copy may hold
  // anything the file did. A missing file reports NotFound.
  [[nodiscard]] static FileResult MoveAside(const std::filesystem::path& path,
                                            std::string_view suffix,
                                            std::filesystem::path* movedTo = nullptr,
                                            unsigned mode = kPrivateFile);

  // Creates the folder and its missing parents with `mode`; an existing folder is left as is.
  [[nodiscard]] static FileResult CreateDirectories(const std::filesystem::path& directory,
                                                    unsigned mode = kPrivateDirectory);

  // Test hook: while on, every Write fails at the rename step, as a crash in the middle of a
  // save would, and the target keeps its previous content.
  static void FailRenamesForTest(bool fail);
  // Test hook: while on, every MoveAside fails before touching the file.
  static void FailMoveAsideForTest(bool fail);
};

}  // namespace platform
