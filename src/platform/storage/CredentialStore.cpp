/*
 * Keeps named secrets in one JSON file and holds no copy in memory between calls. Each lookup or
 * change takes the same mutex, loads the whole file into a map and works on that map. A change
 * then writes the whole map back through an atomic replace, so the other entries survive only
 * because they were loaded first.
 */
#include "platform/storage/CredentialStore.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/internal/StoredJson.h"

namespace platform {
namespace {

constexpr std::string_view kUnreadableWarning = "Credential file is unreadable, starting empty";
constexpr std::string_view kStoreFailedWarning = "Could not store the credential";

using Secrets = storedjson::Texts;

std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

// Reads the file; one we cannot use is moved aside with a warning and counts as empty. Messages
// say where the file went wrong, never what it holds (parse errors quote the text, so they are
// not passed on).
Secrets Load(const std::filesystem::path& file) {
  Secrets secrets;
  std::string text;
  FileResult read = AtomicFile::ReadText(file, text);
  if (read.notFound()) return secrets;
  // Holds the read error at first; after a good read the parser's verdict replaces it, and an
  // empty string means the map is usable.
  std::string problem = read.error;
  if (read.ok()) {
    problem = storedjson::ReadTexts(text, secrets);
  }
  if (problem.empty()) return secrets;
  // Parsing may stop partway, so entries already added must not reach the caller.
  secrets.clear();
  std::filesystem::path aside;
  FileResult moved = AtomicFile::MoveAside(file, CredentialStore::kSetAsideSuffix, &aside);
  std::string line =
      std::string(kUnreadableWarning) + " (" + file.string() + ": " + problem + "); ";
  line += moved.ok() ? "moved it to " + aside.string() : "and " + moved.error;
  Log::Warning(line);
  return secrets;
}

bool Store(const std::filesystem::path& file, const Secrets& secrets, std::string_view key) {
  std::optional<std::string> text = storedjson::WriteTexts(secrets);
  if (!text) {
    // The warning names the key but never the secret.
    Log::Warning(std::string(kStoreFailedWarning) + " \"" + std::string(key) +
                 "\" (not valid UTF-8 text)");
    return false;
  }
  FileResult written = AtomicFile::Write(file, *text, AtomicFile::kPrivateFile);
  if (!written.ok())
    Log::Warning(std::string(kStoreFailedWarning) + " \"" + std::string(key) + "\" (" +
                 written.error + ")");
  return written.ok();
}

}  // namespace

std::filesystem::path CredentialStore::File() {
  return DataDirectory::File(kFileName);
}

std::string CredentialStore::Get(std::string_view key) {
  std::lock_guard lock(FileMutex());
  Secrets secrets = Load(File());
  auto it = secrets.find(key);
  // An absent key reads as an empty string, which Set never stores.
  return it == secrets.end() ? std::string() : it->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view secret) {
  // Must come before the lock: Clear takes the same non-recursive mutex, so calling it with the
  // lock held would deadlock.
  if (secret.empty()) return Clear(key);
  std::lock_guard lock(FileMutex());
  const std::filesystem::path file = File();
  Secrets secrets = Load(file);
  auto it = secrets.find(key);
  // An unchanged secret counts as success without rewriting the file.
  if (it != secrets.end() && it->second == secret) return true;
  secrets.insert_or_assign(std::string(key), std::string(secret));
  return Store(file, secrets, key);
}

bool CredentialStore::Clear(std::string_view key) {
  std::lock_guard lock(FileMutex());
  const std::filesystem::path file = File();
  Secrets secrets = Load(file);
  auto it = secrets.find(key);
  // Nothing to remove is success, and no file gets created for it.
  if (it == secrets.end()) return true;
  secrets.erase(it);
  return Store(file, secrets, key);
}

}  // namespace platform
