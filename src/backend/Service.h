#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/Crypto.h"
#include "backend/Mailer.h"
#include "backend/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

struct ServiceOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::string database = "quorvel-backend.sqlite3";
  std::string publicUrl;  // base of links in mails and download URLs; empty: http://host:port
  MailSettings mail;      // outbox empty: "outbox" next to a SQLite database
  int iterations = Crypto::kDefaultIterations;
  int threads = 32;
  int connections = 8;       // PostgreSQL connections
  std::string trustedProxy;  // a load balancer whose X-Forwarded-For is believed
  // The program ends when its standard input closes: a game that starts its own backend holds
  // the other end, so the backend goes when the game does, however the game ends.
  bool exitWithStdin = false;
};

// The game backend: accounts, sessions, player files and leaderboards over HTTP/JSON. It keeps
// nothing between requests but what is in its store, so any number of processes can serve one
// PostgreSQL database. Every request writes one log line (method, path, status, time); no
// password, token, e-mail address or file content reaches the log.
class Service {
 public:
  using LogSink = std::function<void(const std::string&)>;
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch

  // Limits and lifetimes.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  static constexpr std::size_t kMaxJsonBytes = 16 * 1024;
  static constexpr std::size_t kMaxPasswordBytes = 1024;
  static constexpr std::size_t kMinPasswordChars = 8;
  static constexpr std::size_t kMaxNameBytes = 256;
  static constexpr std::size_t kMaxMemberIdBytes = 64;
  static constexpr int kMaxScoreCount = 1000;
  static constexpr std::int64_t kSessionSeconds = 24 * 3600;
  static constexpr std::int64_t kRememberedSessionSeconds = 30 * 24 * 3600;
  static constexpr std::int64_t kResetSeconds = 3600;
  static constexpr std::int64_t kDownloadSeconds = 15 * 60;
  static constexpr std::int64_t kFailureWindowSeconds = 15 * 60;
  static constexpr int kMaxFailuresPerAccount = 5;
  static constexpr int kMaxFailuresPerAddress = 20;
  static constexpr int kMaxResetMailsPerAccount = 3;  // per reset lifetime (1 h)
  static constexpr int kMaxResetRequestsPerAddress = 10;

  Service(ServiceOptions options, std::unique_ptr<Store> store, LogSink log = {});
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Binds the listening socket; the port in use (the free one picked for port 0). Throws
  // std::runtime_error when the address cannot be bound.
  int Bind();
  // Serves until Stop(); Bind() first.
  void Run();
  // Bind() and Run() on a thread of its own.
  int Start();
  void Stop();

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string baseUrl() const;
  [[nodiscard]] Store& store() { return *store_; }
  // Tests move time on; the default is the system clock.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 private:
  void Routes();
  [[nodiscard]] std::int64_t Now() const { return clock_(); }
  std::string ClientAddress(const httplib::Request& req) const;
  std::optional<std::int64_t> SessionOf(const httplib::Request& req);
  std::string HashPassword(const std::string& password, const std::string& salt,
                           int iterations) const;
  bool VerifyPassword(const std::optional<AccountRecord>& account,
                      const std::string& password) const;
  bool Limited(const std::string& account, const std::string& address);
  void Failed(const std::string& account, const std::string& address);
  std::string OpenSession(std::int64_t playerId, std::int64_t seconds);
  std::string SignDownload(std::int64_t id, std::int64_t version, std::int64_t expires) const;

  void SignUp(const httplib::Request& req, httplib::Response& res);
  void LogIn(const httplib::Request& req, httplib::Response& res);
  void Guest(const httplib::Request& req, httplib::Response& res);
  void ResetRequest(const httplib::Request& req, httplib::Response& res);
  void ResetForm(const httplib::Request& req, httplib::Response& res);
  void ResetSubmit(const httplib::Request& req, httplib::Response& res);
  void UploadFile(const httplib::Request& req, httplib::Response& res);
  void UpdateFile(const httplib::Request& req, httplib::Response& res);
  void ListFiles(const httplib::Request& req, httplib::Response& res);
  void GetFile(const httplib::Request& req, httplib::Response& res);
  void FileContent(const httplib::Request& req, httplib::Response& res);
  void Scores(const httplib::Request& req, httplib::Response& res);
  void Submit(const httplib::Request& req, httplib::Response& res);
  void Health(const httplib::Request& req, httplib::Response& res);

  ServiceOptions options_;
  std::unique_ptr<Store> store_;
  Mailer mailer_;
  LogSink log_;
  Clock clock_;
  std::string signingKey_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<int> port_{0};
  int listenSocket_ = -1;
};

}  // namespace backend
