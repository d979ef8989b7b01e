#pragma once

#include <filesystem>
#include <string_view>

#include "platform/storage/internal/PreferenceStore.h"

namespace platform {

// The game's settings, one store for the whole process in "preferences.json" of the data
// folder. Opened on first use; the frame loop calls Flush at the end of every frame and Close at
// exit (a last write also happens when the process ends normally). Main thread only.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  [[nodiscard]] static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  // Empties the settings. Nothing else in the data folder (save file, credentials) is touched.
  static void DeleteAll() { Store().DeleteAll(); }
  // Writes now if anything is unsaved.
  static bool Save() { return Store().Save(); }

  // End of frame: one write if this frame changed anything. Does nothing before first use.
  static void Flush();
  // Writes what is unsaved and closes the store; the next use opens it again.
  static void Close();
  // Closes the current store and opens the one in `directory` (tests, a changed data folder).
  static void Open(const std::filesystem::path& directory);
  // The process-wide store, opened from the data folder on first use.
  [[nodiscard]] static PreferenceStore& Store();
};

}  // namespace platform
