#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::storedjson {

// The JSON forms of the files the platform keeps for the game: the preferences, the credentials
// and the local achievement reports. The one place that parses and prints JSON for them. Readers
// return what is wrong with a text (empty when nothing is) and never quote the text itself.

// Preferences: one object of numbers, whole numbers read as int and the others as float.
using Numbers = std::map<std::string, std::variant<int, float>, std::less<>>;
std::string ReadNumbers(const std::string& text, Numbers& out);
// Members in key order, two-space indented, with a final newline; a key that is not valid UTF-8
// is written with replacement characters.
std::string WriteNumbers(
    const std::map<std::string, std::variant<int, double>, std::less<>>& members);

// Credentials: one object of texts.
using Texts = std::map<std::string, std::string, std::less<>>;
std::string ReadTexts(const std::string& text, Texts& out);
// Two-space indented with a final newline; nothing when a key or a text is not valid UTF-8.
std::optional<std::string> WriteTexts(const Texts& texts);

// Achievement reports: {"achievements": [{"id": …, "progress": …, "reports": …}, …]}.
struct AchievementEntry {
  std::string id;
  double progress = 0;
  std::int64_t reports = 0;
};
// False when the text is not of that shape (a member missing or of the wrong type).
bool ReadAchievements(const std::string& text, std::vector<AchievementEntry>& out);
std::string WriteAchievements(const std::vector<AchievementEntry>& entries);

}  // namespace platform::storedjson
