#include "progress/GameData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Walks the record's members in file order, each with its JSON name. The one place that names
// them, so writing and reading can never disagree on a name or the order.
template <class Record, class F>
void VisitMembers(Record& d, F&& f) {
  f("yellow", d.yellow);
  f("green", d.green);
  f("purple", d.purple);
  f("red", d.red);
  f("white", d.white);
  f("galaga", d.galaga);
  f("rocket", d.rocket);
  f("tie", d.tie);
  f("magnet", d.magnet);
  f("shield", d.shield);
  f("beam", d.beam);
  f("stars", d.stars);
  f("hueShift", d.hueShift);
  f("saturation", d.saturation);
  f("highScore", d.highScore);
  f("lightSpeed", d.lightSpeed);
  f("singularity", d.singularity);
  f("_id", d._id);
  f("_saveId", d._saveId);
  f("email", d.email);
  f("password", d.password);
  f("ads", d.ads);
}

constexpr int kJsonIndent = 4;

// Reads one member into its field; false when the value has the wrong type or does not fit.
bool ReadMember(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadMember(const Json& value, int& out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool ReadMember(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

}  // namespace

std::string GameData::ToJson() const {
  // The account password lives in the credential store, never in the file.
  GameData written = *this;
  written.password.clear();
  Json json = Json::object();
  VisitMembers(written, [&](const char* name, const auto& field) { json[name] = field; });
  return json.dump(kJsonIndent, ' ', false, Json::error_handler_t::replace);
}

std::optional<GameData> GameData::FromJson(std::string_view text) {
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;  // also what a parse error gives (discarded)
  GameData data;
  bool ok = true;
  VisitMembers(data, [&](const char* name, auto& field) {
    auto it = json.find(name);
    if (it != json.end() && !ReadMember(*it, field)) ok = false;
  });
  if (!ok) return std::nullopt;
  return data;
}

}  // namespace quorvel
