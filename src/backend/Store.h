#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// An e-mail account's stored credentials. Only salted hashes are kept.
struct AccountRecord {
  std::int64_t playerId = 0;
  std::string email;
  std::string salt;
  std::string passwordHash;
  int iterations = 0;
};

struct FileRecord {
  std::int64_t id = 0;
  std::int64_t ownerId = 0;
  std::string name;
  std::string purpose;
  bool isPublic = false;
  std::int64_t version = 0;  // bumps on each update, so old download links stop working
  std::int64_t size = 0;
  std::int64_t updatedAt = 0;
};

struct ScoreRecord {
  std::string memberId;
  std::int64_t score = 0;
};

enum class SubmitOutcome { Stored, MemberTaken };

// Everything the service keeps. Every operation is one transaction and safe to call from many
// threads; several service processes may share one store (PostgreSQL), so anything that must
// hold across requests (single-use tokens, first poster of a member id, rate limits) is decided
// inside the store, never in process memory. Times are seconds since the epoch. Failures of the
// database throw std::runtime_error.
class Store {
 public:
  virtual ~Store() = default;

  // The schema version this build brings a database to.
  static constexpr int kSchemaVersion = 3;

  // --- players: e-mail accounts and guests
  // Creates the account; nullopt when the e-mail has one already.
  virtual std::optional<std::int64_t> CreateAccount(const AccountRecord& account,
                                                    std::int64_t now) = 0;
  virtual std::optional<AccountRecord> FindAccount(const std::string& email) = 0;
  virtual void SetPassword(std::int64_t playerId, const std::string& salt,
                           const std::string& passwordHash, int iterations) = 0;
  // The guest player of a guest id's hash, made on first use.
  virtual std::int64_t GuestPlayer(const std::string& guestHash, std::int64_t now) = 0;

  // --- sessions and reset tokens, by the hash of the token
  // Also forgets the player's sessions that have expired by `now`.
  virtual void AddSession(const std::string& tokenHash, std::int64_t playerId,
                          std::int64_t expiresAt, std::int64_t now) = 0;
  // The player of an unexpired session.
  virtual std::optional<std::int64_t> SessionPlayer(const std::string& tokenHash,
                                                    std::int64_t now) = 0;
  virtual void DropSessions(std::int64_t playerId) = 0;
  // Also forgets the player's reset tokens that are used or expired by `now`.
  virtual void AddResetToken(const std::string& tokenHash, std::int64_t playerId,
                             std::int64_t expiresAt, std::int64_t now) = 0;
  // Uses the token up: the player when it was unused and unexpired, else nullopt. Of two
  // concurrent calls with one token, at most one gets the player.
  virtual std::optional<std::int64_t> ConsumeResetToken(const std::string& tokenHash,
                                                        std::int64_t now) = 0;
  // Whether an unused, unexpired token exists (the reset page's first view).
  virtual bool ResetTokenValid(const std::string& tokenHash, std::int64_t now) = 0;

  // --- failed attempts, by a scope ("account", "address", "reset") and a key
  virtual void AddFailure(const std::string& scope, const std::string& key, std::int64_t at) = 0;
  virtual int CountFailures(const std::string& scope, const std::string& key,
                            std::int64_t since) = 0;
  virtual void ClearFailures(const std::string& scope, const std::string& key) = 0;

  // --- player files
  virtual std::int64_t AddFile(const FileRecord& meta, const std::string& content) = 0;
  virtual std::optional<FileRecord> FindFile(std::int64_t id) = 0;
  // Replaces the content of the owner's file; false when there is no such file of that owner.
  virtual bool UpdateFile(std::int64_t id, std::int64_t ownerId, const std::string& content,
                          std::int64_t now) = 0;
  virtual std::optional<std::string> FileContent(std::int64_t id) = 0;
  // The owner's files, newest first.
  virtual std::vector<FileRecord> ListFiles(std::int64_t ownerId) = 0;

  // --- leaderboards
  // Binds the member id to the player on its first post; keeps the better of the stored and the
  // new score. MemberTaken when the member id belongs to another player.
  virtual SubmitOutcome SubmitScore(const std::string& key, const std::string& memberId,
                                    std::int64_t playerId, std::int64_t score,
                                    std::int64_t now) = 0;
  // Best first; equal scores by earlier post.
  virtual std::vector<ScoreRecord> TopScores(const std::string& key, int count) = 0;

  // --- service settings shared by every process (the download-URL signing key)
  // The value under `name`; when there is none, stores `fallback` and returns it. Two processes
  // racing here agree on one value.
  virtual std::string SettingOrInsert(const std::string& name, const std::string& fallback) = 0;

  [[nodiscard]] virtual int SchemaVersion() = 0;
};

// Opens the store a database option names: "postgresql://..." or "postgres://..." (or a
// libpq "key=value" string starting with "pg:") for PostgreSQL, anything else is a SQLite file
// path. Brings the schema up to date. Throws std::runtime_error with a clear message when the
// database cannot be reached or opened.
std::unique_ptr<Store> OpenStore(const std::string& database, int connections);

}  // namespace backend
