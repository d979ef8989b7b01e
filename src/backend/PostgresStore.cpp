/*
 * Keeps players, sessions, reset tokens, failed attempts, files, scores and settings in PostgreSQL
 * through a fixed-size pool of libpqxx connections. The constructor opens the first connection,
 * brings the schema up to date on it, then prepares the named statements on it and on the others.
 * After that, methods pass a callback to Transact, which leases a connection, runs the callback
 * and takes the connection back. Threads share only the pool; races over rows are settled in SQL,
 * by unique keys and conditions. Times come from the caller, as no clock is read here.
 */
#include "backend/PostgresStore.h"

#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace backend {
namespace {

// Entry v takes the schema from version v to v + 1. A database past a step does not run it again,
// so a schema change belongs in a new entry at the end, not in an old one.
constexpr const char* kMigrations[] = {
    // 1: players, sessions, reset tokens, failed attempts, settings
    "CREATE TABLE players (id BIGSERIAL PRIMARY KEY, email TEXT UNIQUE, salt TEXT,"
    " password_hash TEXT, iterations INTEGER, guest_hash TEXT UNIQUE,"
    " created_at BIGINT NOT NULL);"
    "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL,"
    " expires_at BIGINT NOT NULL);"
    "CREATE INDEX sessions_player ON sessions (player_id);"
    "CREATE TABLE reset_tokens (token_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL,"
    " expires_at BIGINT NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE failures (id BIGSERIAL PRIMARY KEY, scope TEXT NOT NULL, key TEXT NOT NULL,"
    " at BIGINT NOT NULL);"
    "CREATE INDEX failures_key ON failures (scope, key, at);"
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 2: player files and leaderboards
    "CREATE TABLE files (id BIGSERIAL PRIMARY KEY, owner_id BIGINT NOT NULL, name TEXT NOT NULL,"
    " purpose TEXT NOT NULL, is_public INTEGER NOT NULL, version BIGINT NOT NULL,"
    " size BIGINT NOT NULL, updated_at BIGINT NOT NULL, content BYTEA NOT NULL);"
    "CREATE INDEX files_owner ON files (owner_id, id);"
    "CREATE TABLE scores (board TEXT NOT NULL, member_id TEXT NOT NULL,"
    " player_id BIGINT NOT NULL, score BIGINT NOT NULL, posted_at BIGINT NOT NULL,"
    " PRIMARY KEY (board, member_id));"
    "CREATE INDEX scores_rank ON scores (board, score DESC, posted_at, member_id);",
    // 3: old reset tokens are cleared per player
    "CREATE INDEX reset_tokens_player ON reset_tokens (player_id);",
};
// Migrate indexes the array up to kSchemaVersion, so the two must grow together.
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

constexpr std::int64_t kFailureMemorySeconds = 24 * 3600;
constexpr std::int64_t kMigrationLock = 0x51756f7276656cLL;  // one migrating process at a time

// The statements every connection prepares, by name.
constexpr std::pair<const char*, const char*> kStatements[] = {
    {"create_account",
     "INSERT INTO players (email, salt, password_hash, iterations, created_at)"
     " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (email) DO NOTHING RETURNING id"},
    {"find_account",
     "SELECT id, email, salt, password_hash, iterations FROM players WHERE email = $1"},
    {"set_password",
     "UPDATE players SET salt = $1, password_hash = $2, iterations = $3 WHERE id = $4"},
    {"guest_insert",
     "INSERT INTO players (guest_hash, created_at) VALUES ($1, $2)"
     " ON CONFLICT (guest_hash) DO NOTHING"},
    {"guest_find", "SELECT id FROM players WHERE guest_hash = $1"},
    {"forget_sessions", "DELETE FROM sessions WHERE player_id = $1 AND expires_at <= $2"},
    {"forget_resets",
     "DELETE FROM reset_tokens WHERE player_id = $1 AND (used = 1 OR expires_at <= $2)"},
    {"add_session", "INSERT INTO sessions (token_hash, player_id, expires_at) VALUES ($1, $2, $3)"},
    {"session_player", "SELECT player_id FROM sessions WHERE token_hash = $1 AND expires_at > $2"},
    {"drop_sessions", "DELETE FROM sessions WHERE player_id = $1"},
    {"add_reset",
     "INSERT INTO reset_tokens (token_hash, player_id, expires_at) VALUES ($1, $2, $3)"},
    {"consume_reset",
     "UPDATE reset_tokens SET used = 1 WHERE token_hash = $1 AND used = 0 AND expires_at > $2"
     " RETURNING player_id"},
    {"reset_valid",
     "SELECT 1 FROM reset_tokens WHERE token_hash = $1 AND used = 0 AND expires_at > $2"},
    {"forget_failures", "DELETE FROM failures WHERE at < $1"},
    {"add_failure", "INSERT INTO failures (scope, key, at) VALUES ($1, $2, $3)"},
    {"count_failures", "SELECT COUNT(*) FROM failures WHERE scope = $1 AND key = $2 AND at >= $3"},
    {"clear_failures", "DELETE FROM failures WHERE scope = $1 AND key = $2"},
    {"add_file",
     "INSERT INTO files (owner_id, name, purpose, is_public, version, size, updated_at, content)"
     " VALUES ($1, $2, $3, $4, 1, $5, $6, $7) RETURNING id"},
    {"find_file",
     "SELECT id, owner_id, name, purpose, is_public, version, size, updated_at FROM files"
     " WHERE id = $1"},
    {"update_file",
     "UPDATE files SET content = $1, size = $2, updated_at = $3, version = version + 1"
     " WHERE id = $4 AND owner_id = $5"},
    {"file_content", "SELECT content FROM files WHERE id = $1"},
    {"list_files",
     "SELECT id, owner_id, name, purpose, is_public, version, size, updated_at FROM files"
     " WHERE owner_id = $1 ORDER BY id DESC"},
    {"submit_score",
     "INSERT INTO scores (board, member_id, player_id, score, posted_at)"
     " VALUES ($1, $2, $3, $4, $5)"
     " ON CONFLICT (board, member_id) DO UPDATE SET score = excluded.score,"
     " posted_at = excluded.posted_at"
     " WHERE scores.player_id = excluded.player_id AND excluded.score > scores.score"},
    {"score_owner", "SELECT player_id FROM scores WHERE board = $1 AND member_id = $2"},
    {"top_scores",
     "SELECT member_id, score FROM scores WHERE board = $1"
     " ORDER BY score DESC, posted_at, member_id LIMIT $2"},
    {"setting_insert",
     "INSERT INTO settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING"},
    {"setting_get", "SELECT value FROM settings WHERE name = $1"},
};

// Reads by position: the column order must be the same in find_file, list_files and here, and
// follow the fields of FileRecord.
FileRecord FileFromRow(const pqxx::row& r) {
  return FileRecord{r[0].as<std::int64_t>(), r[1].as<std::int64_t>(), r[2].as<std::string>(),
                    r[3].as<std::string>(),  r[4].as<int>() != 0,     r[5].as<std::int64_t>(),
                    r[6].as<std::int64_t>(), r[7].as<std::int64_t>()};
}

// Prepared statements belong to one connection, so a replacement connection has to pass through
// here too before it is used.
std::unique_ptr<pqxx::connection> Prepared(std::unique_ptr<pqxx::connection> c) {
  for (const auto& [name, sql] : kStatements) c->prepare(name, sql);
  return c;
}

}  // namespace

// Holds the connections not in use; mutex guards idle, and freed is signalled when one comes back.
// After a failure an entry may be null or closed, and Transact replaces it on a later lease.
struct PostgresStore::Pool {
  std::string connection;
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<std::unique_ptr<pqxx::connection>> idle;

  std::unique_ptr<pqxx::connection> Connect() {
    return std::make_unique<pqxx::connection>(connection);
  }
};

PostgresStore::PostgresStore(std::string connection, int poolSize)
    : pool_(std::make_unique<Pool>()) {
  pool_->connection = std::move(connection);
  try {
    // No other thread can see the pool yet, so the constructor and Migrate use it without the
    // lock.
    pool_->idle.push_back(pool_->Connect());
    Migrate();
    // This has to follow Migrate: PostgreSQL checks a statement against its tables when it is
    // prepared, and a new database has none before.
    pool_->idle.front() = Prepared(std::move(pool_->idle.front()));
    for (int i = 1; i < poolSize; ++i) pool_->idle.push_back(Prepared(pool_->Connect()));
  } catch (const pqxx::broken_connection& e) {
    // broken_connection is a kind of failure, so it must be caught first to get its own message.
    // The runtime_error Migrate throws for a newer schema matches neither handler and passes
    // through unchanged.
    throw std::runtime_error(std::string("cannot reach the PostgreSQL database: ") + e.what());
  } catch (const pqxx::failure& e) {
    throw std::runtime_error(std::string("PostgreSQL: ") + e.what());
  }
}

// Defined here, where Pool is a complete type, as deleting it through the unique_ptr needs.
PostgresStore::~PostgresStore() = default;

// Runs the missing steps in one transaction, so a failing step leaves the schema as it was. A
// database at version 1 runs entries 1 and 2 and ends at 3; one already at 3 runs none.
void PostgresStore::Migrate() {
  pqxx::work w(*pool_->idle.front());
  // Taken before the version is read: a second process waits here until the first commits, then
  // sees the new version and skips the steps. The lock ends with the transaction.
  w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
  w.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  pqxx::result r = w.exec("SELECT version FROM schema_version");
  int version = r.empty() ? 0 : r[0][0].as<int>();
  if (version > kSchemaVersion)
    throw std::runtime_error("the database has schema version " + std::to_string(version) +
                             ", newer than this service knows (" + std::to_string(kSchemaVersion) +
                             ")");
  for (int v = version; v < kSchemaVersion; ++v) w.exec(kMigrations[v]);
  if (version != kSchemaVersion) {
    // Delete and insert leave the table with one row, whether or not it had one before.
    w.exec("DELETE FROM schema_version");
    w.exec_params("INSERT INTO schema_version (version) VALUES ($1)", kSchemaVersion);
  }
  w.commit();
}

// Runs work on a leased connection and blocks while none is idle. The callback must not call
// another method of this store: that needs a second connection and could wait forever. Results
// leave through captured variables. Database failures reach the caller as std::runtime_error.
void PostgresStore::Transact(const std::function<void(pqxx::transaction_base&)>& work,
                             Access access) {
  Pool& pool = *pool_;
  std::unique_ptr<pqxx::connection> c;
  {
    std::unique_lock lock(pool.mutex);
    pool.freed.wait(lock, [&] { return !pool.idle.empty(); });
    c = std::move(pool.idle.back());
    pool.idle.pop_back();
  }
  // Takes null or closed connections too, so a failure does not shrink the pool and leave later
  // callers waiting.
  auto giveBack = [&](std::unique_ptr<pqxx::connection> conn) {
    std::lock_guard lock(pool.mutex);
    pool.idle.push_back(std::move(conn));
    pool.freed.notify_one();
  };
  try {
    // Lost connections recover here. If connecting fails, c keeps its null or closed value, goes
    // back to the pool and is tried again on a later lease.
    if (!c || !c->is_open()) c = Prepared(pool.Connect());
    if (access == Access::Read) {
      // A read has no BEGIN and COMMIT around it, so a callback whose statements must succeed or
      // fail together belongs in the other branch.
      pqxx::nontransaction w(*c);
      work(w);
    } else {
      pqxx::work w(*c);
      // If work throws, the commit is skipped and the destructor of w rolls back before the
      // connection is given back.
      work(w);
      w.commit();
    }
  } catch (const pqxx::broken_connection& e) {
    // Keep the pool's size: the broken connection is replaced when it is next leased.
    giveBack(std::move(c));
    throw std::runtime_error(std::string("database: ") + e.what());
  } catch (const pqxx::failure& e) {
    giveBack(std::move(c));
    throw std::runtime_error(std::string("database: ") + e.what());
  } catch (...) {
    giveBack(std::move(c));
    throw;
  }
  giveBack(std::move(c));
}

int PostgresStore::SchemaVersion() {
  int version = 0;
  Transact(
      [&](pqxx::transaction_base& w) {
        pqxx::result r = w.exec("SELECT version FROM schema_version");
        if (!r.empty()) version = r[0][0].as<int>();
      },
      Access::Read);
  return version;
}

// An email already in use hits the unique key, so RETURNING gives no row and the result is empty.
// Two sign-ups at once for one email therefore make one account.
std::optional<std::int64_t> PostgresStore::CreateAccount(const AccountRecord& a, std::int64_t now) {
  std::optional<std::int64_t> id;
  Transact([&](pqxx::transaction_base& w) {
    pqxx::result r =
        w.exec_prepared("create_account", a.email, a.salt, a.passwordHash, a.iterations, now);
    if (!r.empty()) id = r[0][0].as<std::int64_t>();
  });
  return id;
}

std::optional<AccountRecord> PostgresStore::FindAccount(const std::string& email) {
  std::optional<AccountRecord> account;
  Transact(
      [&](pqxx::transaction_base& w) {
        pqxx::result r = w.exec_prepared("find_account", email);
        if (r.empty()) return;
        account =
            AccountRecord{r[0][0].as<std::int64_t>(), r[0][1].as<std::string>(),
                          r[0][2].as<std::string>(), r[0][3].as<std::string>(), r[0][4].as<int>()};
      },
      Access::Read);
  return account;
}

// Salt, hash and iteration count change in one statement, as the hash can be checked only with the
// other two. Sessions stay; DropSessions ends them.
void PostgresStore::SetPassword(std::int64_t playerId, const std::string& salt,
                                const std::string& hash, int iterations) {
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("set_password", salt, hash, iterations, playerId);
  });
}

// Finds the player for this hash, or makes one on first use. If two calls race, the later insert
// does nothing and both read the same id.
std::int64_t PostgresStore::GuestPlayer(const std::string& guestHash, std::int64_t now) {
  std::int64_t id = 0;
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("guest_insert", guestHash, now);
    id = w.exec_prepared1("guest_find", guestHash)[0].as<std::int64_t>();
  });
  return id;
}

// Clears the player's expired sessions on the way, so they do not pile up. With expiresAt 1000,
// SessionPlayer finds the session at 999 but not at 1000.
void PostgresStore::AddSession(const std::string& tokenHash, std::int64_t playerId,
                               std::int64_t expiresAt, std::int64_t now) {
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("forget_sessions", playerId, now);
    w.exec_prepared("add_session", tokenHash, playerId, expiresAt);
  });
}

std::optional<std::int64_t> PostgresStore::SessionPlayer(const std::string& tokenHash,
                                                         std::int64_t now) {
  std::optional<std::int64_t> player;
  Transact(
      [&](pqxx::transaction_base& w) {
        pqxx::result r = w.exec_prepared("session_player", tokenHash, now);
        if (!r.empty()) player = r[0][0].as<std::int64_t>();
      },
      Access::Read);
  return player;
}

void PostgresStore::DropSessions(std::int64_t playerId) {
  Transact([&](pqxx::transaction_base& w) { w.exec_prepared("drop_sessions", playerId); });
}

// Removes the player's used and expired tokens first; an unused one still in time stays valid
// beside the new one.
void PostgresStore::AddResetToken(const std::string& tokenHash, std::int64_t playerId,
                                  std::int64_t expiresAt, std::int64_t now) {
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("forget_resets", playerId, now);
    w.exec_prepared("add_reset", tokenHash, playerId, expiresAt);
  });
}

// Checking and marking are one UPDATE, so of two calls with the same token only one gets the
// player. The result is empty for an unknown, used or expired token.
std::optional<std::int64_t> PostgresStore::ConsumeResetToken(const std::string& tokenHash,
                                                             std::int64_t now) {
  std::optional<std::int64_t> player;
  Transact([&](pqxx::transaction_base& w) {
    pqxx::result r = w.exec_prepared("consume_reset", tokenHash, now);
    if (!r.empty()) player = r[0][0].as<std::int64_t>();
  });
  return player;
}

// Makes the same test as ConsumeResetToken but leaves the token unused, so a later consume can
// still fail.
bool PostgresStore::ResetTokenValid(const std::string& tokenHash, std::int64_t now) {
  bool valid = false;
  Transact(
      [&](pqxx::transaction_base& w) {
        valid = !w.exec_prepared("reset_valid", tokenHash, now).empty();
      },
      Access::Read);
  return valid;
}

void PostgresStore::AddFailure(const std::string& scope, const std::string& key, std::int64_t at) {
  Transact([&](pqxx::transaction_base& w) {
    // Prunes across all scopes and keys, so CountFailures cannot be relied on for more than a day
    // back. With at = 1000000 the cut-off is 1000000 - 86400 = 913600, and a row at exactly 913600
    // stays.
    w.exec_prepared("forget_failures", at - kFailureMemorySeconds);
    w.exec_prepared("add_failure", scope, key, at);
  });
}

int PostgresStore::CountFailures(const std::string& scope, const std::string& key,
                                 std::int64_t since) {
  int count = 0;
  Transact(
      [&](pqxx::transaction_base& w) {
        count = w.exec_prepared1("count_failures", scope, key, since)[0].as<int>();
      },
      Access::Read);
  return count;
}

void PostgresStore::ClearFailures(const std::string& scope, const std::string& key) {
  Transact([&](pqxx::transaction_base& w) { w.exec_prepared("clear_failures", scope, key); });
}

// The database gives the id, the version starts at 1 and the size is measured from content,
// whatever m holds for them.
std::int64_t PostgresStore::AddFile(const FileRecord& m, const std::string& content) {
  std::int64_t id = 0;
  Transact([&](pqxx::transaction_base& w) {
    // Sent as binary, so zero bytes and text that is not valid UTF-8 survive.
    pqxx::binarystring blob(content.data(), content.size());
    id = w.exec_prepared1("add_file", m.ownerId, m.name, m.purpose, m.isPublic ? 1 : 0,
                          static_cast<std::int64_t>(content.size()), m.updatedAt, blob)[0]
             .as<std::int64_t>();
  });
  return id;
}

std::optional<FileRecord> PostgresStore::FindFile(std::int64_t id) {
  std::optional<FileRecord> file;
  Transact(
      [&](pqxx::transaction_base& w) {
        pqxx::result r = w.exec_prepared("find_file", id);
        if (!r.empty()) file = FileFromRow(r[0]);
      },
      Access::Read);
  return file;
}

// The owner is part of the WHERE clause, so check and write are one step. False means no such file
// or another owner. A successful call raises version by 1, even for the same content.
bool PostgresStore::UpdateFile(std::int64_t id, std::int64_t ownerId, const std::string& content,
                               std::int64_t now) {
  bool updated = false;
  Transact([&](pqxx::transaction_base& w) {
    pqxx::binarystring blob(content.data(), content.size());
    pqxx::result r = w.exec_prepared("update_file", blob, static_cast<std::int64_t>(content.size()),
                                     now, id, ownerId);
    updated = r.affected_rows() > 0;
  });
  return updated;
}

// Empty when there is no such file; a file of zero bytes gives an empty string instead.
std::optional<std::string> PostgresStore::FileContent(std::int64_t id) {
  std::optional<std::string> content;
  Transact(
      [&](pqxx::transaction_base& w) {
        pqxx::result r = w.exec_prepared("file_content", id);
        if (!r.empty()) content = pqxx::binarystring(r[0][0]).str();
      },
      Access::Read);
  return content;
}

std::vector<FileRecord> PostgresStore::ListFiles(std::int64_t ownerId) {
  std::vector<FileRecord> files;
  Transact(
      [&](pqxx::transaction_base& w) {
        files.clear();
        for (const auto& row : w.exec_prepared("list_files", ownerId))
          files.push_back(FileFromRow(row));
      },
      Access::Read);
  return files;
}

// Keeps the best score per board and member. If player 7 holds 500, then 400 from player 7 changes
// nothing and returns Stored, while 900 from player 8 changes nothing and returns MemberTaken. An
// equal score keeps the earlier posted_at. The owner is read back because an unchanged row alone
// would not tell these cases apart.
SubmitOutcome PostgresStore::SubmitScore(const std::string& key, const std::string& memberId,
                                         std::int64_t playerId, std::int64_t score,
                                         std::int64_t now) {
  std::int64_t owner = 0;
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("submit_score", key, memberId, playerId, score, now);
    owner = w.exec_prepared1("score_owner", key, memberId)[0].as<std::int64_t>();
  });
  return owner == playerId ? SubmitOutcome::Stored : SubmitOutcome::MemberTaken;
}

// Equal scores rank by the earlier post, then by member id, so ties keep a fixed order.
std::vector<ScoreRecord> PostgresStore::TopScores(const std::string& key, int count) {
  std::vector<ScoreRecord> rows;
  Transact(
      [&](pqxx::transaction_base& w) {
        rows.clear();
        for (const auto& row : w.exec_prepared("top_scores", key, count))
          rows.push_back(ScoreRecord{row[0].as<std::string>(), row[1].as<std::int64_t>()});
      },
      Access::Read);
  return rows;
}

// The first caller to store a name wins; later ones, other processes included, get that value and
// their fallback is dropped.
std::string PostgresStore::SettingOrInsert(const std::string& name, const std::string& fallback) {
  std::string value;
  Transact([&](pqxx::transaction_base& w) {
    w.exec_prepared("setting_insert", name, fallback);
    value = w.exec_prepared1("setting_get", name)[0].as<std::string>();
  });
  return value;
}

}  // namespace backend
