#include "platform/storage/internal/StoredJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform::storedjson {

namespace {

// The smallest magnitude that no longer rounds to a finite float (FLT_MAX plus half a step).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// A number past any double (1e400) stops the parser with out_of_range rather than a parse
// error; its message quotes the number, so it is not passed on.
constexpr const char* kNumberTooLarge = "a number too large for JSON";

// A count as a signed 64-bit number; a count past that range (an unsigned JSON number) reads as
// the largest one rather than wrapping around to a negative.
std::int64_t Count(const nlohmann::ordered_json& count) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (count.is_number_unsigned())
    return static_cast<std::int64_t>(std::min(count.get<std::uint64_t>(), kMax));
  return count.get<std::int64_t>();
}

constexpr const char* kAchievementsMember = "achievements";
constexpr const char* kIdMember = "id";
constexpr const char* kProgressMember = "progress";
constexpr const char* kReportsMember = "reports";

}  // namespace

std::string ReadNumbers(const std::string& text, Numbers& out) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const nlohmann::json::exception&) {
    return kNumberTooLarge;
  }
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return "\"" + key + "\" is out of range for an int";
      out.emplace(key, static_cast<int>(v));
    } else if (value.is_number_integer()) {
      auto v = value.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return "\"" + key + "\" is out of range for an int";
      out.emplace(key, static_cast<int>(v));
    } else if (value.is_number_float()) {
      double v = value.get<double>();
      if (!(std::fabs(v) < kFloatOverflow)) return "\"" + key + "\" is out of range for a float";
      out.emplace(key, static_cast<float>(v));
    } else {
      return "\"" + key + "\" is not a number";
    }
  }
  return {};
}

std::string WriteNumbers(
    const std::map<std::string, std::variant<int, double>, std::less<>>& members) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : members) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<double>(value);
  }
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string ReadTexts(const std::string& text, Texts& out) {
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) return "the entry \"" + key + "\" is not text";
      out.emplace(key, value.get<std::string>());
    }
  } catch (const nlohmann::json::parse_error& e) {
    return "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const nlohmann::json::exception&) {
    return kNumberTooLarge;
  }
  return {};
}

std::optional<std::string> WriteTexts(const Texts& texts) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [name, value] : texts) doc[name] = value;
  try {
    return doc.dump(2) + "\n";
  } catch (const nlohmann::json::type_error&) {
    return std::nullopt;
  }
}

bool ReadAchievements(const std::string& text, std::vector<AchievementEntry>& out) {
  using Json = nlohmann::ordered_json;
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  auto list = json.is_object() ? json.find(kAchievementsMember) : json.end();
  if (!json.is_object() || list == json.end() || !list->is_array()) return false;
  for (const Json& item : *list) {
    auto id = item.is_object() ? item.find(kIdMember) : item.end();
    auto progress = item.is_object() ? item.find(kProgressMember) : item.end();
    auto reports = item.is_object() ? item.find(kReportsMember) : item.end();
    if (id == item.end() || progress == item.end() || reports == item.end() || !id->is_string() ||
        !progress->is_number() || !reports->is_number_integer())
      return false;
    out.push_back({id->get<std::string>(), progress->get<double>(), Count(*reports)});
  }
  return true;
}

std::string WriteAchievements(const std::vector<AchievementEntry>& entries) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const AchievementEntry& e : entries)
    list.push_back({{kIdMember, e.id}, {kProgressMember, e.progress}, {kReportsMember, e.reports}});
  Json json = {{kAchievementsMember, std::move(list)}};
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform::storedjson
