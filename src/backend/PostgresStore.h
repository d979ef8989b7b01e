#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Store.h"

namespace pqxx {
class transaction_base;
}  // namespace pqxx

namespace backend {

// The store on PostgreSQL, for deployments past one machine: any number of service processes
// share one database. A small pool of connections, each with the service's statements
// prepared; a connection that breaks is replaced on its next use.
class PostgresStore final : public Store {
 public:
  // `connection` is a libpq connection string or URI.
  PostgresStore(std::string connection, int poolSize);
  ~PostgresStore() override;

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
  struct Pool;
  void Migrate();
  enum class Access { Write, Read };
  // Runs `work` on a pooled connection: in one transaction that commits, or for a single
  // read, without BEGIN and COMMIT (a round trip each).
  void Transact(const std::function<void(pqxx::transaction_base&)>& work,
                Access access = Access::Write);

  std::unique_ptr<Pool> pool_;
};

}  // namespace backend
