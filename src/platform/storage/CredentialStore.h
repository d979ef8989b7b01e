#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Small secrets (the account password) under names, in their own file of the data folder,
// readable by the player's account only (mode 0600 from the moment the file exists). Separate
// from the preferences, so a settings reset leaves it alone. A secret never reaches the log:
// messages name the key and the file, never a value. Every call reads the file afresh and a
// change is written at once.
class CredentialStore {
 public:
  static constexpr std::string_view kFileName = "credentials.json";
  static constexpr std::string_view kSetAsideSuffix = "unreadable";

  // The secret under `key`, empty when there is none.
  [[nodiscard]] static std::string Get(std::string_view key);
  // Stores the secret; an empty secret removes the entry. False (with a warning) when the file
  // could not be written or the secret is not valid UTF-8 text.
  static bool Set(std::string_view key, std::string_view secret);
  // Removes the entry. False (with a warning) when the file could not be written.
  static bool Clear(std::string_view key);

  [[nodiscard]] static std::filesystem::path File();
};

}  // namespace platform
