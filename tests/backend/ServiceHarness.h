/*
 * Runs a backend::Service inside the test process and wraps it in short calls: requests that come
 * back as plain values, a clock that can be pushed forward, a copy of the log, and row counts read
 * past the service. A request goes out through a fresh client, with the session as a bearer
 * header, and its result becomes an Answer. The clock callback adds a shared offset to the real
 * time, so expiry is tested without waiting. The log callback and the reader of the log share a
 * mutex. Two free functions read the outbox folder, which is how a test gets hold of a reset
 * token.
 */
#pragma once

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <string>
#include <vector>

#include "backend/PgCluster.h"
#include "backend/Service.h"
#include "platform/storage/TempDir.h"

namespace backend_test {

enum class StoreKind { Sqlite, Postgres };

// Also used as the suffix of parameterised test names, where gtest accepts only letters, digits
// and underscores.
inline std::string StoreName(StoreKind kind) {
  return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// Cheap password hashing for tests; the service's default is far slower on purpose.
constexpr int kTestIterations = 1000;

// A real service on a free loopback port over a fresh store of the chosen kind, with its log
// kept and its clock under the test's control.
class ServiceHarness {
 public:
  // The clock is set before Start() so that no request is served on any other time. The port is
  // known only afterwards, because port 0 leaves the choice to the system.
  explicit ServiceHarness(StoreKind kind) {
    backend::ServiceOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    options.threads = 8;
    options.iterations = kTestIterations;
    options.database = kind == StoreKind::Sqlite ? (dir / "backend.sqlite3").string()
                                                 : "pg:" + PgCluster::Get().CreateDatabase();
    options.mail.outbox = dir / "outbox";
    database = options.database;
    service = std::make_unique<backend::Service>(options, backend::OpenStore(options.database, 4),
                                                 [this](const std::string& line) {
                                                   std::lock_guard lock(logMutex);
                                                   log.push_back(line);
                                                 });
    service->SetClock([this] { return RealNow() + offset.load(); });
    port = service->Start();
  }
  // Stops before any member goes. The offset, the mutex and the log are declared after the service
  // and so are destroyed before it, while its callbacks use them. Stop() has to bear a second
  // call, since a test may already have stopped the service.
  ~ServiceHarness() { service->Stop(); }

  static std::int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  // Advances add up and move only the service's clock, not that of the system or the database.
  void Advance(std::int64_t seconds) { offset += seconds; }
  [[nodiscard]] std::string url() const { return service->baseUrl(); }
  [[nodiscard]] std::vector<std::string> Log() {
    std::lock_guard lock(logMutex);
    return log;
  }

  // The timeouts turn a service that hangs into a failed test instead of a stuck run.
  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(15, 0);
    return c;
  }

  // A status of 0 with a null body means that no answer came. A body that is not JSON is discarded
  // in body, but raw keeps its exact bytes. Calling value() on either kind of body throws, as it
  // is no object.
  struct Answer {
    int status = 0;
    nlohmann::json body;
    std::string raw;
  };

  // dump() throws on strings that are not valid UTF-8, so deliberately broken bodies have to go
  // through PostRaw.
  Answer Post(const std::string& path, const nlohmann::json& body,
              const std::string& session = {}) {
    return PostRaw(path, body.dump(), "application/json", session);
  }
  Answer PostRaw(const std::string& path, const std::string& body, const std::string& type,
                 const std::string& session = {}) {
    auto c = Client();
    auto r = c.Post(path.c_str(), Headers(session), body, type.c_str());
    return Make(r);
  }
  Answer Put(const std::string& path, const std::string& body, const std::string& session) {
    auto c = Client();
    auto r = c.Put(path.c_str(), Headers(session), body, "application/octet-stream");
    return Make(r);
  }
  Answer Get(const std::string& path, const std::string& session = {}) {
    auto c = Client();
    auto r = c.Get(path.c_str(), Headers(session));
    return Make(r);
  }

  // Rows of a table, read straight from the database.
  long long Rows(const std::string& table) const {
    std::string sql = "SELECT COUNT(*) FROM " + table;
    if (database.starts_with("pg:")) {
      pqxx::connection c(database.substr(3));
      pqxx::nontransaction w(c);
      return w.exec(sql)[0][0].as<long long>();
    }
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int64(st, 0);
    // SQLite accepts a null statement here, so a failed prepare needs no branch of its own.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  }

  // An account with a session: signs up and logs in.
  std::string Account(const std::string& email, const std::string& password = "password1",
                      bool remember = false) {
    // The sign-up's answer is not looked at; a failure shows in the log-in after it, which gives
    // an empty string when its JSON object has no session.
    Post("/v1/signup", {{"email", email}, {"password", password}});
    return Post("/v1/login", {{"email", email}, {"password", password}, {"rememberMe", remember}})
        .body.value("session", "");
  }
  std::string GuestSession(const std::string& guestId) {
    return Post("/v1/guest", {{"guestId", guestId}}).body.value("session", "");
  }

  // Declared first and so destroyed last: the SQLite file and the outbox lie in it and must
  // outlive the service.
  storage_test::TempDir dir;
  std::string database;
  std::unique_ptr<backend::Service> service;
  int port = 0;

 private:
  static httplib::Headers Headers(const std::string& session) {
    httplib::Headers h;
    // An empty session sends no header at all, which is how tests ask as somebody not logged in.
    if (!session.empty()) h.emplace("Authorization", "Bearer " + session);
    return h;
  }
  static Answer Make(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.raw = r->body;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
  }

  // Seconds added to the real time. Atomic because the service reads it while a test changes it.
  std::atomic<std::int64_t> offset{0};
  std::mutex logMutex;
  std::vector<std::string> log;
};

// The newest mail in the outbox folder, empty when there is none.
inline std::string LatestMail(const std::filesystem::path& outbox) {
  std::filesystem::path latest;
  std::error_code ec;
  // With the error code, a folder that does not exist yet counts as empty instead of throwing.
  // "Newest" means the greatest path, so it relies on file names that sort by time.
  for (const auto& e : std::filesystem::directory_iterator(outbox, ec))
    if (e.path().extension() == ".eml" && (latest.empty() || e.path() > latest)) latest = e.path();
  return latest.empty() ? std::string() : storage_test::Slurp(latest);
}

// The reset token in a reset mail's link.
inline std::string TokenInMail(const std::string& mail) {
  // Skips the 6 characters of "token=" and takes up to 64 after them. A mail that ends sooner
  // gives a shorter string, so callers check the size.
  auto at = mail.find("token=");
  return at == std::string::npos ? std::string() : mail.substr(at + 6, 64);
}

}  // namespace backend_test
