/*
 * Declares the SQLite implementation of Store, whose public operations share one connection, one
 * mutex and one statement cache. Construction opens and migrates the file, so a finished object is
 * ready for use; destruction finalizes the cached statements and then closes the connection. No
 * operation may still be running when the object is destroyed.
 */
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "backend/Store.h"

// Declared here so that files including this header do not need sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// The store in one SQLite file: the embedded default and small deployments. One connection in
// WAL mode behind a lock; every statement is prepared once and kept.
class SqliteStore final : public Store {
 public:
  // Creates the file when it is missing. Throws std::runtime_error when it cannot be opened or its
  // schema is newer than kSchemaVersion.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  std::optional<std::int64_t> CreateAccount(const AccountRecord& account,
                                            std::int64_t now) override;
  std::optional<AccountRecord> FindAccount(const std::string& email) override;
  void SetPassword(std::int64_t playerId, const std::string& salt, const std::string& passwordHash,
                   int iterations) override;
  std::int64_t GuestPlayer(const std::string& guestHash, std::int64_t now) override;
  void AddSession(const std::string& tokenHash, std::int64_t playerId, std::int64_t expiresAt,
                  std::int64_t now) override;
  std::optional<std::int64_t> SessionPlayer(const std::string& tokenHash,
                                            std::int64_t now) override;
  void DropSessions(std::int64_t playerId) override;
  void AddResetToken(const std::string& tokenHash, std::int64_t playerId, std::int64_t expiresAt,
                     std::int64_t now) override;
  std::optional<std::int64_t> ConsumeResetToken(const std::string& tokenHash,
                                                std::int64_t now) override;
  bool ResetTokenValid(const std::string& tokenHash, std::int64_t now) override;
  void AddFailure(const std::string& scope, const std::string& key, std::int64_t at) override;
  int CountFailures(const std::string& scope, const std::string& key, std::int64_t since) override;
  void ClearFailures(const std::string& scope, const std::string& key) override;
  std::int64_t AddFile(const FileRecord& meta, const std::string& content) override;
  std::optional<FileRecord> FindFile(std::int64_t id) override;
  bool UpdateFile(std::int64_t id, std::int64_t ownerId, const std::string& content,
                  std::int64_t now) override;
  std::optional<std::string> FileContent(std::int64_t id) override;
  std::vector<FileRecord> ListFiles(std::int64_t ownerId) override;
  SubmitOutcome SubmitScore(const std::string& key, const std::string& memberId,
                            std::int64_t playerId, std::int64_t score, std::int64_t now) override;
  std::vector<ScoreRecord> TopScores(const std::string& key, int count) override;
  std::string SettingOrInsert(const std::string& name, const std::string& fallback) override;
  int SchemaVersion() override;

 private:
  // Defined in the source file; an incomplete type is enough to declare Prepare's return value.
  class Statement;
  // The caller holds mutex_ until the returned Statement is gone.
  Statement Prepare(const char* sql);
  void Exec(const char* sql);
  void Migrate();
  // Finalizes the statements before closing the connection they belong to.
  void Close();

  sqlite3* db_ = nullptr;
  // Held for a whole operation, because change counts, last row ids and cached statements belong
  // to the shared connection.
  std::mutex mutex_;
  // Keyed by the literal's address; owns the statements until Close.
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace backend
