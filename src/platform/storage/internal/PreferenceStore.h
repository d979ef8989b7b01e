#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The settings file: a flat map from key to an int or a float, kept in memory and written back
// (atomically) when something changed. A value is read back only with the type it was written
// with; reading a missing key, or a key of the other type, gives the caller's default. Setting a
// key with the other type changes its type. Changes are collected and written by Flush, which
// the frame loop calls at the end of every frame, so a frame's changes cost one write.
// Main thread only.
class PreferenceStore {
 public:
  static constexpr std::string_view kSetAsideSuffix = "unreadable";

  // Loads the file. A missing file is an empty store. A file we cannot read or make sense of is
  // moved aside ("NAME.unreadable-N") with one warning, and the store starts empty.
  explicit PreferenceStore(std::filesystem::path file);
  // Writes what is still unsaved.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  [[nodiscard]] bool HasKey(std::string_view key) const;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // End of frame: writes the file if anything changed since the last write attempt. A failed
  // write logs one warning and is tried again at the next change (or Save), not every frame.
  void Flush();
  // Writes now if the file is behind memory (changed, or a write failed). True when the file
  // holds what memory holds.
  bool Save();

  [[nodiscard]] bool dirty() const { return dirty_ || unsaved_; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float>;

  void Load();
  void Put(std::string_view key, Value value);
  bool Write();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;    // changed since the last write attempt
  bool unsaved_ = false;  // the last write attempt failed
};

}  // namespace platform
