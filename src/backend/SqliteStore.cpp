/*
 * Keeps accounts, sessions, reset tokens, failed attempts, files, scores and settings in one
 * SQLite file. The constructor opens the connection and migrates the schema before any operation
 * can run. Each operation locks mutex_, gets a cached statement from Prepare, binds its parameters
 * from left to right and steps it. A Statement declared after the lock is destroyed before it, so
 * the statement is reset while the lock is still held. The mutex is not recursive, so one public
 * method must not call another; Prepare, Exec and Close take no lock themselves.
 */
#include "backend/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

namespace backend {
namespace {

// Each step brings the schema from the version before it to its own (index + 1).
constexpr const char* kMigrations[] = {
    // 1: players, sessions, reset tokens, failed attempts, settings
    "CREATE TABLE players (id INTEGER PRIMARY KEY, email TEXT UNIQUE, salt TEXT,"
    " password_hash TEXT, iterations INTEGER, guest_hash TEXT UNIQUE,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL);"
    "CREATE INDEX sessions_player ON sessions (player_id);"
    "CREATE TABLE reset_tokens (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE failures (id INTEGER PRIMARY KEY, scope TEXT NOT NULL, key TEXT NOT NULL,"
    " at INTEGER NOT NULL);"
    "CREATE INDEX failures_key ON failures (scope, key, at);"
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 2: player files and leaderboards
    "CREATE TABLE files (id INTEGER PRIMARY KEY, owner_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " purpose TEXT NOT NULL, is_public INTEGER NOT NULL, version INTEGER NOT NULL,"
    " size INTEGER NOT NULL, updated_at INTEGER NOT NULL, content BLOB NOT NULL);"
    "CREATE INDEX files_owner ON files (owner_id, id);"
    "CREATE TABLE scores (board TEXT NOT NULL, member_id TEXT NOT NULL,"
    " player_id INTEGER NOT NULL, score INTEGER NOT NULL, posted_at INTEGER NOT NULL,"
    " PRIMARY KEY (board, member_id));"
    "CREATE INDEX scores_rank ON scores (board, score DESC, posted_at, member_id);",
    // 3: old reset tokens are cleared per player
    "CREATE INDEX reset_tokens_player ON reset_tokens (player_id);",
};
// A new step goes at the end together with a raised kSchemaVersion. Editing an earlier step has no
// effect on databases that have already passed it.
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

// Failed attempts older than this are no use to any limit and are dropped.
constexpr std::int64_t kFailureMemorySeconds = 24 * 3600;

}  // namespace

// A kept statement in use: bound on the way in, reset on the way out.
class SqliteStore::Statement {
 public:
  // Starts with index_ at 0, so each Prepare binds from the first parameter again. Copying is
  // deleted because a copy's destructor would reset a statement still in use.
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() {
    // Reset ends a read left after its first row, as the lookups leave it, and makes the kept
    // statement ready for its next use.
    sqlite3_reset(stmt_);
    // Reset alone keeps the bound values; clearing them releases the copies SQLite made of hashes
    // and file contents.
    sqlite3_clear_bindings(stmt_);
  }
  Statement& Bind(std::int64_t v) {
    // SQLite numbers parameters from 1, hence the increment before use. Calls must follow the
    // order of the question marks in the SQL.
    Check(sqlite3_bind_int64(stmt_, ++index_, v));
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the statement
  // is stepped.
  Statement& Bind(const std::string& v) {
    Check(
        sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // An empty string has a non-null data pointer, so it is stored as a blob of length zero and not
  // as NULL, which the content column refuses.
  Statement& BindBlob(const std::string& v) {
    Check(
        sqlite3_bind_blob(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Also reached when another process holds the file's lock for longer than the busy timeout.
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  void Run() {
    while (Step()) {
    }
  }
  std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) {
    // Reading as a blob with an explicit length keeps zero bytes, so this serves file contents as
    // well as text. The pointer is null for NULL and for an empty blob; both come back as an empty
    // string.
    const void* p = sqlite3_column_blob(stmt_, col);
    int n = sqlite3_column_bytes(stmt_, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }
  // Counts the rows of the connection's last finished write, so it must be read after Run and
  // before any other write, under the same lock.
  [[nodiscard]] int Changes() const { return sqlite3_changes(db_); }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int index_ = 0;
};

// O_EXCL limits the first step to a path that does not exist yet; for an existing database that
// open fails and the file is left as it is.
SqliteStore::SqliteStore(const std::string& path) {
  // Made private before SQLite opens it (its journal files take the same mode): it holds
  // password hashes and players' files.
  if (int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
    ::close(fd);
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close. The handle is null
    // when SQLite could not allocate one, and closing null does nothing.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database " + path + ": " + why);
  }
  try {
    // Waits up to 5000 ms for another process's lock before failing. It is set first so that the
    // journal switch and the migration wait as well.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL;");
    // In WAL mode this does not sync on each commit: a power cut may lose the latest commits but
    // does not corrupt the file.
    Exec("PRAGMA synchronous=NORMAL;");
    Exec("PRAGMA foreign_keys=ON;");
    Migrate();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    Close();
    throw;
  }
}

SqliteStore::~SqliteStore() {
  Close();
}

void SqliteStore::Close() {
  // Every kept statement goes first: a connection with statements left does not close.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

// Runs several statements from one string, which the migration steps need, since preparing
// compiles just the first. It takes no parameters and discards rows. SQLite allocates the error
// text, so it is copied and then freed before the throw.
void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database: " + why);
  }
}

// The cache compares the address of the SQL, not its text, so pass string literals: a temporary
// buffer could be reused at the same address for other SQL. Two live Statements for one literal
// would share a cursor and bindings, so finish one before preparing it again.
SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
    it = statements_.emplace(sql, stmt).first;
  }
  return Statement(db_, it->second);
}

// Runs all pending steps and the version change in one transaction, so a failure leaves the old
// schema and the old version together.
void SqliteStore::Migrate() {
  std::lock_guard lock(mutex_);
  // Takes the write lock before the version is read. Of two processes opening the same file, the
  // second waits and then finds the schema already up to date.
  Exec("BEGIN IMMEDIATE;");
  try {
    Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);");
    // Stays 0 for a new database, whose version table has no row yet, so every step runs.
    std::int64_t version = 0;
    {
      // The inner block resets this query before the steps below change the schema.
      Statement s = Prepare("SELECT version FROM schema_version");
      if (s.Step()) version = s.Int(0);
    }
    if (version > kSchemaVersion)
      throw std::runtime_error("the database has schema version " + std::to_string(version) +
                               ", newer than this service knows (" +
                               std::to_string(kSchemaVersion) + ")");
    // Entry v leads from version v to v + 1. A database at version 1 runs entries 1 and 2 and ends
    // at 3; one already at 3 runs none.
    for (auto v = version; v < kSchemaVersion; ++v) Exec(kMigrations[v]);
    if (version != kSchemaVersion) {
      // Deleting first keeps the table at a single row, which the version queries rely on.
      Exec("DELETE FROM schema_version;");
      Prepare("INSERT INTO schema_version (version) VALUES (?)").Bind(kSchemaVersion).Run();
    }
    Exec("COMMIT;");
  } catch (...) {
    // Calls SQLite directly because Exec would throw if the rollback failed, and that would
    // replace the error being passed on.
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw;
  }
}

int SqliteStore::SchemaVersion() {
  std::lock_guard lock(mutex_);
  Statement s = Prepare("SELECT version FROM schema_version");
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// The record's playerId is ignored; SQLite assigns the id. Guests have a NULL e-mail, and the
// UNIQUE column allows any number of those.
std::optional<std::int64_t> SqliteStore::CreateAccount(const AccountRecord& a, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Statement s = Prepare(
      "INSERT INTO players (email, salt, password_hash, iterations, created_at)"
      " VALUES (?, ?, ?, ?, ?) ON CONFLICT (email) DO NOTHING");
  s.Bind(a.email).Bind(a.salt).Bind(a.passwordHash).Bind(a.iterations).Bind(now).Run();
  // Must come before the row id is read: a skipped insert leaves the id of some earlier insert in
  // place.
  if (s.Changes() == 0) return std::nullopt;
  return sqlite3_last_insert_rowid(db_);
}

// The comparison is byte for byte, so the address must be spelled exactly as it was when the
// account was created.
std::optional<AccountRecord> SqliteStore::FindAccount(const std::string& email) {
  std::lock_guard lock(mutex_);
  Statement s =
      Prepare("SELECT id, email, salt, password_hash, iterations FROM players WHERE email = ?");
  s.Bind(email);
  if (!s.Step()) return std::nullopt;
  return AccountRecord{s.Int(0), s.Text(1), s.Text(2), s.Text(3), static_cast<int>(s.Int(4))};
}

void SqliteStore::SetPassword(std::int64_t playerId, const std::string& salt,
                              const std::string& hash, int iterations) {
  // Salt, hash and iterations change in one statement, so no reader sees a new hash with an old
  // salt.
  std::lock_guard lock(mutex_);
  Prepare("UPDATE players SET salt = ?, password_hash = ?, iterations = ? WHERE id = ?")
      .Bind(salt)
      .Bind(hash)
      .Bind(iterations)
      .Bind(playerId)
      .Run();
}

std::int64_t SqliteStore::GuestPlayer(const std::string& guestHash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Insert-or-skip followed by a read gives the same id on first and later calls, even when two
  // processes make the guest at once.
  Prepare(
      "INSERT INTO players (guest_hash, created_at) VALUES (?, ?)"
      " ON CONFLICT (guest_hash) DO NOTHING")
      .Bind(guestHash)
      .Bind(now)
      .Run();
  Statement s = Prepare("SELECT id FROM players WHERE guest_hash = ?");
  s.Bind(guestHash);
  if (!s.Step()) throw std::runtime_error("database: guest player missing");
  return s.Int(0);
}

void SqliteStore::AddSession(const std::string& tokenHash, std::int64_t playerId,
                             std::int64_t expiresAt, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Expiry is exclusive: a session with expires_at 1000 is found at 999, and at 1000 it is no
  // longer found and may be deleted.
  Prepare("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?")
      .Bind(playerId)
      .Bind(now)
      .Run();
  Prepare("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)")
      .Bind(tokenHash)
      .Bind(playerId)
      .Bind(expiresAt)
      .Run();
}

std::optional<std::int64_t> SqliteStore::SessionPlayer(const std::string& tokenHash,
                                                       std::int64_t now) {
  std::lock_guard lock(mutex_);
  Statement s = Prepare("SELECT player_id FROM sessions WHERE token_hash = ? AND expires_at > ?");
  s.Bind(tokenHash).Bind(now);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

void SqliteStore::DropSessions(std::int64_t playerId) {
  std::lock_guard lock(mutex_);
  Prepare("DELETE FROM sessions WHERE player_id = ?").Bind(playerId).Run();
}

void SqliteStore::AddResetToken(const std::string& tokenHash, std::int64_t playerId,
                                std::int64_t expiresAt, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Prepare("DELETE FROM reset_tokens WHERE player_id = ? AND (used = 1 OR expires_at <= ?)")
      .Bind(playerId)
      .Bind(now)
      .Run();
  Prepare("INSERT INTO reset_tokens (token_hash, player_id, expires_at) VALUES (?, ?, ?)")
      .Bind(tokenHash)
      .Bind(playerId)
      .Bind(expiresAt)
      .Run();
}

std::optional<std::int64_t> SqliteStore::ConsumeResetToken(const std::string& tokenHash,
                                                           std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Checking and marking in one UPDATE is what makes the token single-use: a second call finds
  // used = 1, matches no row and gets nullopt.
  Statement s = Prepare(
      "UPDATE reset_tokens SET used = 1 WHERE token_hash = ? AND used = 0 AND expires_at > ?"
      " RETURNING player_id");
  s.Bind(tokenHash).Bind(now);
  if (!s.Step()) return std::nullopt;
  std::int64_t player = s.Int(0);
  // Steps on to the end, where the update commits, so a failed commit throws here instead of being
  // lost in the destructor's reset.
  s.Run();
  return player;
}

// Leaves the token unused, so a true answer can be out of date by the time ConsumeResetToken
// decides.
bool SqliteStore::ResetTokenValid(const std::string& tokenHash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Statement s =
      Prepare("SELECT 1 FROM reset_tokens WHERE token_hash = ? AND used = 0 AND expires_at > ?");
  s.Bind(tokenHash).Bind(now);
  return s.Step();
}

void SqliteStore::AddFailure(const std::string& scope, const std::string& key, std::int64_t at) {
  std::lock_guard lock(mutex_);
  // Prunes every scope and key. With at = 200000, rows before 113600 go and one at exactly 113600
  // stays. A limit that looks back further than this memory would count too few.
  Prepare("DELETE FROM failures WHERE at < ?").Bind(at - kFailureMemorySeconds).Run();
  Prepare("INSERT INTO failures (scope, key, at) VALUES (?, ?, ?)")
      .Bind(scope)
      .Bind(key)
      .Bind(at)
      .Run();
}

// The bound is inclusive: an attempt made exactly at `since` counts.
int SqliteStore::CountFailures(const std::string& scope, const std::string& key,
                               std::int64_t since) {
  std::lock_guard lock(mutex_);
  Statement s = Prepare("SELECT COUNT(*) FROM failures WHERE scope = ? AND key = ? AND at >= ?");
  s.Bind(scope).Bind(key).Bind(since);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

void SqliteStore::ClearFailures(const std::string& scope, const std::string& key) {
  std::lock_guard lock(mutex_);
  Prepare("DELETE FROM failures WHERE scope = ? AND key = ?").Bind(scope).Bind(key).Run();
}

// The id, version and size in the record are ignored: SQLite assigns the id, the version starts at
// 1 and the size comes from the content.
std::int64_t SqliteStore::AddFile(const FileRecord& m, const std::string& content) {
  std::lock_guard lock(mutex_);
  Prepare(
      "INSERT INTO files (owner_id, name, purpose, is_public, version, size, updated_at, content)"
      " VALUES (?, ?, ?, ?, 1, ?, ?, ?)")
      .Bind(m.ownerId)
      .Bind(m.name)
      .Bind(m.purpose)
      .Bind(m.isPublic ? 1 : 0)
      .Bind(static_cast<std::int64_t>(content.size()))
      .Bind(m.updatedAt)
      .BindBlob(content)
      .Run();
  // The row id belongs to the connection, so it is read before the lock lets another insert in.
  return sqlite3_last_insert_rowid(db_);
}

std::optional<FileRecord> SqliteStore::FindFile(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement s = Prepare(
      "SELECT id, owner_id, name, purpose, is_public, version, size, updated_at FROM files"
      " WHERE id = ?");
  s.Bind(id);
  if (!s.Step()) return std::nullopt;
  return FileRecord{s.Int(0),      s.Int(1), s.Text(2), s.Text(3),
                    s.Int(4) != 0, s.Int(5), s.Int(6),  s.Int(7)};
}

bool SqliteStore::UpdateFile(std::int64_t id, std::int64_t ownerId, const std::string& content,
                             std::int64_t now) {
  std::lock_guard lock(mutex_);
  // The owner is part of the condition, so ownership check and write cannot be separated. The
  // database raises the version itself, so two updates in a row cannot end on the same number.
  Statement s = Prepare(
      "UPDATE files SET content = ?, size = ?, updated_at = ?, version = version + 1"
      " WHERE id = ? AND owner_id = ?");
  s.BindBlob(content)
      .Bind(static_cast<std::int64_t>(content.size()))
      .Bind(now)
      .Bind(id)
      .Bind(ownerId)
      .Run();
  return s.Changes() > 0;
}

std::optional<std::string> SqliteStore::FileContent(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement s = Prepare("SELECT content FROM files WHERE id = ?");
  s.Bind(id);
  // A missing file gives nullopt, while an empty one gives an empty string.
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::vector<FileRecord> SqliteStore::ListFiles(std::int64_t ownerId) {
  std::lock_guard lock(mutex_);
  // Order follows the id and so the time of creation; updating a file does not move it up.
  Statement s = Prepare(
      "SELECT id, owner_id, name, purpose, is_public, version, size, updated_at FROM files"
      " WHERE owner_id = ? ORDER BY id DESC");
  s.Bind(ownerId);
  std::vector<FileRecord> files;
  while (s.Step())
    files.push_back(FileRecord{s.Int(0), s.Int(1), s.Text(2), s.Text(3), s.Int(4) != 0, s.Int(5),
                               s.Int(6), s.Int(7)});
  return files;
}

SubmitOutcome SqliteStore::SubmitScore(const std::string& key, const std::string& memberId,
                                       std::int64_t playerId, std::int64_t score,
                                       std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Say player 7 holds a member id with score 100. Posting 120 replaces score and time; 80 or
  // another 100 changes nothing, so a tie keeps its earlier time and rank. Player 9 posting 200
  // fails the player_id condition and leaves the row alone.
  Prepare(
      "INSERT INTO scores (board, member_id, player_id, score, posted_at) VALUES (?, ?, ?, ?, ?)"
      " ON CONFLICT (board, member_id) DO UPDATE SET score = excluded.score,"
      " posted_at = excluded.posted_at"
      " WHERE scores.player_id = excluded.player_id AND excluded.score > scores.score")
      .Bind(key)
      .Bind(memberId)
      .Bind(playerId)
      .Bind(score)
      .Bind(now)
      .Run();
  Statement s = Prepare("SELECT player_id FROM scores WHERE board = ? AND member_id = ?");
  s.Bind(key).Bind(memberId);
  if (!s.Step()) throw std::runtime_error("database: score missing");
  // Stored means the member id is this player's, even when the new score was too low to be kept.
  return s.Int(0) == playerId ? SubmitOutcome::Stored : SubmitOutcome::MemberTaken;
}

std::vector<ScoreRecord> SqliteStore::TopScores(const std::string& key, int count) {
  std::lock_guard lock(mutex_);
  // The member id settles ties in both score and time, so the order is the same on each call. The
  // sort matches the scores_rank index. SQLite takes a negative LIMIT as no limit.
  Statement s = Prepare(
      "SELECT member_id, score FROM scores WHERE board = ?"
      " ORDER BY score DESC, posted_at, member_id LIMIT ?");
  s.Bind(key).Bind(count);
  std::vector<ScoreRecord> rows;
  while (s.Step()) rows.push_back(ScoreRecord{s.Text(0), s.Int(1)});
  return rows;
}

std::string SqliteStore::SettingOrInsert(const std::string& name, const std::string& fallback) {
  std::lock_guard lock(mutex_);
  Prepare("INSERT INTO settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO NOTHING")
      .Bind(name)
      .Bind(fallback)
      .Run();
  // Reads back what the table holds, so a process whose insert was skipped gets the value stored
  // first and not its own fallback.
  Statement s = Prepare("SELECT value FROM settings WHERE name = ?");
  s.Bind(name);
  if (!s.Step()) throw std::runtime_error("database: setting missing");
  return s.Text(0);
}

}  // namespace backend
