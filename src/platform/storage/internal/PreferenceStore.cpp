#include "platform/storage/internal/PreferenceStore.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/internal/StoredJson.h"

namespace platform {
namespace {

constexpr std::string_view kUnreadableWarning = "Preferences file is unreadable, using defaults";
constexpr std::string_view kSaveFailedWarning = "Could not save the preferences";

// The double that prints as the float's shortest form ("0.3", not "0.30000001192092896") when it
// still reads back as the same float; the float's exact value otherwise.
double ReadableDouble(float value) {
  char text[64];
  auto printed = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  auto parsed = std::from_chars(text, printed.ptr, shortest);
  if (printed.ec == std::errc() && parsed.ec == std::errc() &&
      std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) ==
          std::bit_cast<std::uint32_t>(value))
    return shortest;
  return static_cast<double>(value);
}

bool SameValue(const std::variant<int, float>& a, const std::variant<int, float>& b) {
  if (a.index() != b.index()) return false;
  if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
  // Bitwise, so a NaN written every frame does not count as a change every frame.
  return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
         std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

PreferenceStore::~PreferenceStore() {
  Save();
}

void PreferenceStore::Load() {
  std::string text;
  FileResult read = AtomicFile::ReadText(file_, text);
  if (read.notFound()) return;
  std::string problem = read.ok() ? storedjson::ReadNumbers(text, values_) : read.error;
  if (problem.empty()) return;
  values_.clear();
  std::filesystem::path aside;
  FileResult moved = AtomicFile::MoveAside(file_, kSetAsideSuffix, &aside);
  std::string line =
      std::string(kUnreadableWarning) + " (" + file_.string() + ": " + problem + "); ";
  line += moved.ok() ? "moved it to " + aside.string() : "and " + moved.error;
  Log::Warning(line);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = value;
  }
  dirty_ = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void PreferenceStore::Flush() {
  if (dirty_) Write();
}

bool PreferenceStore::Save() {
  if (!dirty_ && !unsaved_) return true;
  return Write();
}

bool PreferenceStore::Write() {
  dirty_ = false;
  std::map<std::string, std::variant<int, double>, std::less<>> members;
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      members.emplace(key, *i);
    } else if (float f = std::get<float>(value); std::isfinite(f)) {
      members.emplace(key, ReadableDouble(f));
    }
    // A NaN or an infinity has no JSON form: it lives until the process ends, then is gone.
  }
  std::string text = storedjson::WriteNumbers(members);
  FileResult written = AtomicFile::Write(file_, text);
  unsaved_ = !written.ok();
  if (unsaved_) Log::Warning(std::string(kSaveFailedWarning) + " (" + written.error + ")");
  return !unsaved_;
}

}  // namespace platform
