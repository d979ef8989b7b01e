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

// The kind of value a field wants, in the parser's words for types.
constexpr std::string_view ExpectedType(const bool&) {
  return "boolean";
}
constexpr std::string_view ExpectedType(const int&) {
  return "integer";
}
constexpr std::string_view ExpectedType(const std::string&) {
  return "string";
}

// Why a member was refused: a value of another type, or an integer that does not fit.
template <class Field>
std::string MemberFault(const char* name, const Json& value, const Field& field) {
  const std::string member = std::string("member \"") + name + "\"";
  const std::string_view wanted = ExpectedType(field);
  if (value.is_number_integer() && wanted == "integer") return member + " is out of range";
  const std::string_view found = value.is_number() ? "number" : value.type_name();
  const bool vowel = found == "object" || found == "array";
  return member + " is " + (vowel ? "an " : "a ") + std::string(found) + ", not " +
         (wanted == "integer" ? "an " : "a ") + std::string(wanted);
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

std::optional<GameData> GameData::FromJson(std::string_view text, std::string* whyNot) {
  auto refuse = [&](std::string why) -> std::optional<GameData> {
    if (whyNot) *whyNot = std::move(why);
    return std::nullopt;
  };
  if (text.empty()) return refuse("the file is empty");
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // e.what() quotes the text near the fault; only its position goes to the log.
    return refuse("it is not JSON (syntax error at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::exception&) {
    // A number past any double (1e400) stops the parser with out_of_range; its message quotes
    // the number, so only the kind of fault goes to the log.
    return refuse("it is not JSON (a number too large)");
  }
  if (!json.is_object()) return refuse("it is not a JSON object");
  GameData data;
  std::string fault;
  VisitMembers(data, [&](const char* name, auto& field) {
    auto it = json.find(name);
    if (it != json.end() && !ReadMember(*it, field) && fault.empty()) {
      fault = MemberFault(name, *it, field);
    }
  });
  if (!fault.empty()) return refuse(fault);
  return data;
}

}  // namespace quorvel
