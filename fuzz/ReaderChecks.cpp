/*
 * Checks the game's file readers and text handling against arbitrary bytes; a check returns an
 * empty string when all went well and a description of the problem otherwise. The file checks
 * share one pattern: write the input into the scratch folder, let the reader load it, then follow
 * one of two paths. A refused file must survive with its bytes, in place or set aside; an accepted
 * one must keep its values when written back and read again. The text checks compare independent
 * routes to the same result. Scratch folder and log are shared state, so ClearScratch has to run
 * before anything else in a check.
 */
#include "ReaderChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/internal/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/Utf8.h"
#include "progress/DataPersistenceManager.h"
#include "progress/FileDataHandler.h"
#include "progress/GameData.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::LogLevel;
using quorvel::GameData;

// A private folder for the files under test, emptied before every input and removed at exit.
const fs::path& Scratch() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("quorvel-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  // Registered once the path is built, so the removal runs before the path is destroyed (exit
  // handlers and statics unwind in reverse order of their completion).
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Scratch(), ec);
    });
    return true;
  }();
  (void)removedAtExit;
  return dir;
}

// Clearing the log matters as much as clearing the files: ErrorLines reports any error entry it
// finds, so a line left by an earlier input would be blamed on this one.
void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Scratch(), ec)) fs::remove_all(entry.path(), ec);
  Log::SetEcho(false);
  Log::Clear();
}

// Binary mode keeps the bytes exact, which KeptIntact relies on, and the stream closes on return,
// so the reader that follows sees the whole file.
void Spit(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files a reader set aside as unreadable, as "NAME.unreadable-N".
std::vector<fs::path> SetAside(const fs::path& file) {
  std::vector<fs::path> out;
  const std::string prefix = file.filename().string() + ".unreadable-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
  return out;
}

// A refused file must still be there with its bytes, in place or under its set-aside name.
std::string KeptIntact(const fs::path& file, std::string_view input) {
  // Slurp gives an empty string for a missing file, so without the existence test a lost file
  // would pass as intact whenever the input is empty.
  if (fs::exists(file) && Slurp(file) == input) return {};
  for (const fs::path& aside : SetAside(file))
    if (Slurp(aside) == input) return {};
  return "a refused " + file.filename().string() + " was lost or changed";
}

std::string ErrorLines() {
  for (const Log::Entry& e : Log::Entries())
    if (e.level == LogLevel::Error) return "error line: " + e.text;
  return {};
}

// ---- the save file

GameData AsWritten(GameData data) {
  data.password.clear();  // the profile never writes one
  return data;
}

std::string CheckSaveFile(std::string_view input, bool scrambled) {
  ClearScratch();
  const std::string name(quorvel::DataPersistenceManager::kSaveFileName);
  const fs::path file = Scratch() / name;
  Spit(file, input);
  quorvel::FileDataHandler handler(Scratch().string(), name, scrambled, "Vela");
  std::optional<GameData> data = handler.Load();
  if (!data) {
    // The next save keeps the file it could not read before replacing it.
    handler.Save(GameData{});
    if (std::string problem = KeptIntact(file, input); !problem.empty()) return problem;
    std::optional<GameData> fresh = handler.Load();
    // Compared without AsWritten, so a default record has to come back exactly as it was, password
    // field included.
    if (!fresh || *fresh != GameData{})
      return "the save written after a refused file reads back wrong";
    return ErrorLines();
  }
  handler.Save(*data);
  // A new handler with the same settings reads the file back, so nothing the first one holds in
  // memory can hide a loss on disk.
  std::optional<GameData> again =
      quorvel::FileDataHandler(Scratch().string(), name, scrambled, "Vela").Load();
  if (!again) return "a record read from the save file is unreadable once saved again";
  if (*again != AsWritten(*data))
    return "a record read from the save file changes when saved again";
  if (!SetAside(file).empty()) return "a readable save file was set aside";
  return ErrorLines();
}

std::string CheckSaveFilePlain(std::string_view input) {
  return CheckSaveFile(input, false);
}
std::string CheckSaveFileScrambled(std::string_view input) {
  return CheckSaveFile(input, true);
}

std::string CheckSaveRecordJson(std::string_view input) {
  ClearScratch();
  std::optional<GameData> data = GameData::FromJson(input);
  if (!data) return {};
  std::string text = data->ToJson();
  std::optional<GameData> again = GameData::FromJson(text);
  if (!again) return "the record's own JSON does not parse: " + text;
  if (*again != AsWritten(*data)) return "the record changes through its own JSON";
  return ErrorLines();
}

// ---- the preferences file

// The value under key: its type (0 none, 1 int, 2 float) and its bits.
std::pair<int, std::uint32_t> PreferenceValue(const platform::PreferenceStore& store,
                                              const std::string& key) {
  if (!store.HasKey(key)) return {0, 0};
  // Asking twice with different defaults tells the types apart: a stored int 5 gives 5 both times,
  // while a key that holds no int gives 1 and then 2 and is read as a float. The float 0.5 comes
  // out as type 2 with bits 0x3F000000.
  if (store.GetInt(key, 1) == store.GetInt(key, 2))
    return {1, static_cast<std::uint32_t>(store.GetInt(key))};
  float f = store.GetFloat(key);
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof f);
  // Bits are compared instead of floats, because a NaN never equals itself and 0.0 equals -0.0;
  // either would make the comparison after a rewrite misleading.
  std::memcpy(&bits, &f, sizeof f);
  return {2, bits};
}

std::string CheckPreferences(std::string_view input) {
  ClearScratch();
  const fs::path file = Scratch() / "prefs.json";
  Spit(file, input);
  std::vector<std::string> keys;
  {
    platform::PreferenceStore store(file);
    // A file that was set aside or is gone counts as refused, and then only its bytes matter. The
    // log is not consulted on this path, so a refusal may write an error line.
    if (!SetAside(file).empty() || !fs::exists(file)) return KeptIntact(file, input);
    nlohmann::json doc = nlohmann::json::parse(input, nullptr, false);
    if (!doc.is_object()) return "preferences that are not a JSON object were accepted";
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    store.SetInt("fuzz.probe", 7);
    if (!store.Save()) return "the preferences could not be written back";
    platform::PreferenceStore again(file);
    if (!SetAside(file).empty()) return "preferences written by the game were refused";
    if (again.GetInt("fuzz.probe") != 7) return "a new preference was lost";
    // The rewritten file is compared with the live store, not with the input. An input that
    // already has fuzz.probe therefore causes no false alarm: both sides hold 7 by now.
    for (const std::string& key : keys)
      if (PreferenceValue(store, key) != PreferenceValue(again, key))
        return "the preference \"" + key + "\" changes when written back";
  }
  return ErrorLines();
}

// ---- the credential store

std::string CheckCredentials(std::string_view input) {
  ClearScratch();
  // The credential store takes no path of its own here, so the data directory has to point at the
  // scratch folder before File is asked for the location.
  platform::DataDirectory::Set(Scratch());
  const fs::path file = platform::CredentialStore::File();
  Spit(file, input);
  // This Get makes the store read the file, so whether the file was set aside can only be judged
  // after it.
  std::string before = platform::CredentialStore::Get("password");
  if (!SetAside(file).empty()) {
    platform::DataDirectory::Set({});
    if (!before.empty()) return "a refused credential file still gave a secret";
    return KeptIntact(file, input);
  }
  std::vector<std::pair<std::string, std::string>> entries;
  nlohmann::json doc = nlohmann::json::parse(input, nullptr, false);
  if (!doc.is_object()) return "a credential file that is not a JSON object was accepted";
  // These are the secrets the input holds, read independently of the store. The JSON library keeps
  // the last value of a repeated key, so the store is held to that one too.
  for (const auto& [key, value] : doc.items()) entries.emplace_back(key, value.get<std::string>());
  std::string problem;
  if (!platform::CredentialStore::Set("fuzz.probe", "s3cret")) {
    problem = "a secret could not be stored";
  } else if (platform::CredentialStore::Get("fuzz.probe") != "s3cret") {
    problem = "a stored secret reads back wrong";
  } else {
    struct stat st {};
    // The mask strips the file type and leaves the permission bits: a mode of 0100644 becomes 0644
    // and fails, as only the owner may read and write.
    if (::stat(file.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600)
      problem = "the credential file is readable by others";
    // The probe key is left out because the input may contain it, and the Set above has then
    // replaced its value on purpose.
    for (const auto& [key, secret] : entries)
      if (key != "fuzz.probe" && platform::CredentialStore::Get(key) != secret)
        problem = "the secret under \"" + key + "\" changed when another was stored";
  }
  platform::DataDirectory::Set({});
  return problem.empty() ? ErrorLines() : problem;
}

// ---- the achievements file

bool SameStates(const std::vector<platform::LocalGameServices::AchievementState>& a,
                const std::vector<platform::LocalGameServices::AchievementState>& b) {
  // States are compared position by position, so a changed order counts as a difference as well.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].progress != b[i].progress || a[i].reports != b[i].reports)
      return false;
  return true;
}

std::string CheckAchievements(std::string_view input) {
  ClearScratch();
  const fs::path file = Scratch() / std::string(platform::LocalGameServices::kFileName);
  Spit(file, input);
  platform::LocalGameServices services(file);
  if (!SetAside(file).empty()) return KeptIntact(file, input);
  for (const auto& a : services.Achievements())
    if (!(a.progress >= 0 && a.progress <= platform::LocalGameServices::kComplete) || a.reports < 0)
      return "the achievement \"" + a.id + "\" reads out of range";
  (void)services.OverlayText();
  // No save is called here: the report itself has to bring the file up to date, since the second
  // instance reads it straight afterwards. The empty token and null callback exercise a report
  // nobody waits for.
  services.ReportProgress("fuzz.probe", 50, platform::LifeToken{}, nullptr);
  platform::LocalGameServices again(file);
  if (!SetAside(file).empty()) return "achievements written by the game were refused";
  if (!SameStates(services.Achievements(), again.Achievements()))
    return "the achievements change when written back";
  return ErrorLines();
}

// ---- interface text

std::string CheckRichText(std::string_view input) {
  ClearScratch();
  std::vector<platform::RichChar> chars;
  platform::RichText::Parse(input, 36, chars);
  std::vector<char32_t> visible;
  // Parse and StripTags each decide what is markup and what is visible text. Comparing both count
  // and code points catches a tag that one takes for text and the other removes.
  platform::Utf8::Decode(platform::RichText::StripTags(input), visible);
  if (visible.size() != chars.size()) return "the parsed and the stripped markup differ";
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].code != visible[i]) return "the parsed and the stripped markup differ";
    if (!std::isfinite(chars[i].size) || !(chars[i].size > 0))
      return "a character of unusable size " + std::to_string(chars[i].size);
    const platform::Color& c = chars[i].color;
    // Written as a negated range test so that a NaN channel fails too; testing for below 0 or
    // above 1 would let it through.
    for (float channel : {c.r, c.g, c.b, c.a})
      if (!(channel >= 0 && channel <= 1)) return "a colour channel out of range";
  }
  // The results of these last two calls are not examined; they run to bring out crashes and error
  // lines.
  platform::RichText::ParsePlain(input, 36, chars);
  platform::Color color;
  (void)platform::RichText::ParseColor(input, color);
  return ErrorLines();
}

// True when text is well-formed UTF-8 that encodes the same way back.
bool CleanUtf8(std::string_view text) {
  std::vector<char32_t> codes;
  platform::Utf8::Decode(text, codes);
  std::string again;
  for (char32_t c : codes) platform::Utf8::Append(again, c);
  // Malformed bytes cannot survive the round trip: a lone 0xFF, for example, occurs in no UTF-8
  // encoding, so whatever it decodes to is written back differently.
  return again == text;
}

// The input drives a focused field: the first byte picks the character limit (low 5 bits) and
// a password field (bit 5); the rest is text-input events split at NUL bytes, where an event
// of one 0x08 byte is a Backspace and one 0x0D byte ends the edit (the field is focused again).
std::string CheckTextInput(std::string_view input) {
  ClearScratch();
  // The helpers on the raw bytes.
  const int length = platform::Utf8::Length(input);
  std::vector<char32_t> codes;
  platform::Utf8::Decode(input, codes);
  if (static_cast<int>(codes.size()) != length) return "length and decoding disagree";
  for (char32_t c : codes)
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return "decoded a value that is no character";
  // The lengths include both sides of the valid range. For 5 characters they are 0, 1, 2, 4 and 6,
  // and 6 must give all 5; for empty input, length - 1 is -1 and must give 0.
  for (int n : {0, 1, length / 2, length - 1, length + 1})
    if (platform::Utf8::Length(platform::Utf8::Prefix(input, n)) != std::clamp(n, 0, length))
      return "a prefix of the wrong length";
  if (platform::Utf8::Length(platform::Utf8::DropLast(input)) != std::max(0, length - 1))
    return "dropping the last character dropped a different amount";
  if (input.empty()) return {};

  platform::Engine engine;
  platform::Scene& scene = engine.LoadEmptyScene("Fuzz");
  platform::InputField& field =
      platform::UiFactory::CreateInputField(scene, "Field", nullptr, {400, 60}, "name");
  // The limit runs from 0 to 31, and 0 means unlimited, as the check below shows. A first byte of
  // 0x25 makes a password field limited to 5 characters, 0x41 a plain one limited to 1.
  field.characterLimit = input[0] & 0x1F;
  if (input[0] & 0x20) field.contentType = platform::InputField::ContentType::Password;
  field.ActivateInputField();
  std::string_view rest = input.substr(1);
  while (!rest.empty()) {
    // Without a NUL, find gives npos, so substr takes everything left and the loop ends. Two NULs
    // in a row yield an empty event, which goes to OnTextInput like any other text.
    size_t cut = rest.find('\0');
    std::string_view event = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    if (event == "\x08") {
      field.OnEditKey(platform::EditKey::Backspace);
    } else if (event == "\x0D") {
      field.OnEditKey(platform::EditKey::Enter);
      field.ActivateInputField();
    } else {
      field.OnTextInput(event);
    }
    const std::string& text = field.text();
    // The rules are tested after each event, not once at the end, because a later Backspace could
    // remove the evidence.
    if (!CleanUtf8(text)) return "the field holds malformed UTF-8";
    const int n = platform::Utf8::Length(text);
    if (field.characterLimit > 0 && n > field.characterLimit) return "the field passed its limit";
    for (char c : text)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control character got in";
    if (field.contentType == platform::InputField::ContentType::Password &&
        platform::Utf8::Length(field.DisplayText()) != n)
      return "the password mask does not match the text";
  }
  // Shutting down before the log is read makes errors logged on the way out count as well.
  engine.Shutdown();
  return ErrorLines();
}

// The names are what the build passes to FindTarget, so renaming an entry leaves a build that
// still uses the old name aborting with no reader found.
constexpr std::array kTargets{
    Target{"save_file_plain", CheckSaveFilePlain},
    Target{"save_file_scrambled", CheckSaveFileScrambled},
    Target{"save_record_json", CheckSaveRecordJson},
    Target{"preferences", CheckPreferences},
    Target{"credentials", CheckCredentials},
    Target{"achievements", CheckAchievements},
    Target{"rich_text", CheckRichText},
    Target{"text_input", CheckTextInput},
};

}  // namespace

std::span<const Target> Targets() {
  return kTargets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzzing
