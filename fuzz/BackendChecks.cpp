/*
 * Feeds fuzz inputs to both ends of the backend's HTTP protocol; a check returns an empty string
 * when all went well and a description of the problem otherwise. CheckServiceRequests sends the
 * input to an in-process service, which must answer below status 500, stay up and keep passwords
 * out of its log. CheckClientReplies turns this round: a small server replays the input as a reply
 * while a game client makes one call. Both servers are built on first use and shared by later
 * inputs, so the clock, the collected log and the canned reply are renewed per input, while the
 * service's store is not cleared.
 */
#include "BackendChecks.h"

#include <httplib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/EmbeddedService.h"
#include "backend/ResetPage.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

fs::path ScratchFor(const char* what) {
  fs::path d = fs::temp_directory_path() /
               ("quorvel-fuzz-" + std::string(what) + "-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

// ---- the service

constexpr const char* kEmail = "pilot@example.org";
constexpr const char* kPassword = "correct horse battery";

// The service on its own store, with a clock the check moves on an hour per input so that no
// rate limit carries over from one input to the next, and every log line kept.
class LiveService {
 public:
  // The service starts in the body because its log callback uses logMutex_ and log_, which are
  // declared after service_ and exist only once all members are built. The sign-up creates the
  // account that Session logs into.
  LiveService() : dir_(ScratchFor("service")) {
    service_ = backend::EmbeddedService::Start(
        dir_,
        [this](const std::string& line) {
          std::lock_guard lock(logMutex_);
          log_.push_back(line);
        },
        /*iterations=*/1);
    service_->service().SetClock([this] { return now_.load(); });
    client_ = std::make_unique<httplib::Client>(service_->url());
    client_->set_read_timeout(10);
    Post("/v1/signup", Json({{"email", kEmail}, {"password", kPassword}}));
  }
  // The client lets go first, then the service closes, and only then is the folder holding its
  // store deleted. Left to the members' own destruction, the service would outlive its files.
  ~LiveService() {
    client_.reset();
    service_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  using Json = nlohmann::json;
  httplib::Result Post(const std::string& path, const Json& body) {
    return client_->Post(path, body.dump(), "application/json");
  }
  void NextHour() { now_ += 3600; }
  // A fresh session of the account, for the routes that need one.
  std::string Session() {
    // No answer, a status other than 200 or a body without a string session gives an empty string;
    // the request that wanted the session still goes out, with a bearer header that has no token.
    auto r = Post("/v1/login", Json({{"email", kEmail}, {"password", kPassword}}));
    if (!r || r->status != 200) return {};
    Json body = Json::parse(r->body, nullptr, false);
    return body.is_object() && body.contains("session") && body["session"].is_string()
               ? body["session"].get<std::string>()
               : std::string();
  }
  httplib::Client& client() { return *client_; }
  std::vector<std::string> TakeLog() {
    std::lock_guard lock(logMutex_);
    return std::exchange(log_, {});
  }

 private:
  fs::path dir_;
  std::atomic<std::int64_t> now_{1'900'000'000};
  std::unique_ptr<backend::EmbeddedService> service_;
  std::unique_ptr<httplib::Client> client_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

LiveService& Service() {
  static auto* service = new LiveService();  // lives to the end of the process
  return *service;
}

// Every byte but the unreserved ones as %XX, so any input is one path segment.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // A plain char may be negative, which std::isalnum does not accept and which would index kHex
    // out of bounds. The byte 0x2F, a slash, splits into 2 and 15 and becomes %2F.
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// The first byte picks the route, the rest is the request body (or the leaderboard key).
std::string CheckServiceRequests(std::string_view input) {
  if (input.empty()) return {};
  LiveService& live = Service();
  live.NextHour();
  // Drops the lines of earlier inputs, so the log search at the end sees only what this input
  // caused.
  live.TakeLog();
  const std::string body(input.substr(1));
  auto send = [&]() -> httplib::Result {
    const char* json = "application/json";
    // The remainder maps all 256 byte values to nine routes: the character 1 is byte 49, and 49 %
    // 9 = 4 posts to the reset page. A different divisor would send stored inputs to other routes.
    switch (static_cast<unsigned char>(input[0]) % 9) {
      case 0:
        return live.client().Post("/v1/signup", body, json);
      case 1:
        return live.client().Post("/v1/login", body, json);
      case 2:
        return live.client().Post("/v1/guest", body, json);
      case 3:
        return live.client().Post("/v1/password-reset", body, json);
      case 4:
        return live.client().Post(backend::ResetPage::kPath, body,
                                  "application/x-www-form-urlencoded");
      case 5:
        return live.client().Post("/v1/files?name=save&purpose=cloud&public=1",
                                  {{"Authorization", "Bearer " + live.Session()}}, body,
                                  "application/octet-stream");
      case 6:
        return live.client().Put("/v1/files/1", {{"Authorization", "Bearer " + live.Session()}},
                                 body, "application/octet-stream");
      case 7:
        return live.client().Post("/v1/leaderboards/weekly/scores",
                                  {{"Authorization", "Bearer " + live.Session()}}, body, json);
      default:
        return live.client().Get("/v1/leaderboards/" + PercentEncoded(body) +
                                 "/scores?count=" + std::to_string(body.size()));
    }
  };
  httplib::Result r = send();
  if (!r) return "the service gave no answer: " + httplib::to_string(r.error());
  if (r->status >= 500) return "the service failed with " + std::to_string(r->status);
  auto health = live.client().Get("/health");
  if (!health || health->status != 200) return "the service is down after a request";

  // A password in the body never reaches the log.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_object() && doc.contains("password") && doc["password"].is_string()) {
    const std::string secret = doc["password"].get<std::string>();
    // Passwords under four characters are skipped, since so short a string can turn up in an
    // ordinary log line by chance.
    if (secret.size() >= 4)
      for (const std::string& line : live.TakeLog())
        if (line.find(secret) != std::string::npos) return "a password reached the log: " + line;
  }
  return {};
}

// ---- the client

// Answers every request with the status and body of the input being checked.
class ReplyServer {
 public:
  ReplyServer() {
    // httplib calls the error handler for statuses of 400 and above. This one does nothing, so
    // such replies go out with the body that answer has set.
    server_.set_error_handler([](const httplib::Request&, httplib::Response&) {});
    auto answer = [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
    };
    server_.Get(".*", answer);
    server_.Post(".*", answer);
    server_.Put(".*", answer);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: a request made before the loop runs waits in the backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ReplyServer() {
    server_.stop();
    thread_.join();
  }
  // Both values change under the lock that answer takes on the server's side, so a reply never
  // pairs the new status with the old body.
  void Set(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
};

ReplyServer& Replies() {
  static auto* server = new ReplyServer();  // lives to the end of the process
  return *server;
}

// The first byte picks the operation, the second the status; the rest is the reply's body.
std::string CheckClientReplies(std::string_view input) {
  if (input.size() < 2) return {};
  static constexpr std::array kStatuses{200, 201, 204, 400, 401, 403, 404, 409, 413, 429, 500, 503};
  // There are twelve statuses, so a second byte of 13 gives 13 % 12 = 1, hence 201.
  const int status = kStatuses[static_cast<unsigned char>(input[1]) % kStatuses.size()];
  Replies().Set(status, std::string(input.substr(2)));
  static const fs::path data = ScratchFor("client");
  platform::DataDirectory::Set(data);
  platform::Log::SetEcho(false);
  platform::Log::Clear();

  std::string problem;
  {
    platform::Engine engine;
    platform::Scene& scene = engine.LoadEmptyScene("Fuzz");
    platform::LifeToken owner =
        scene.CreateObject("Owner").AddComponent<platform::Component>().lifeToken();
    platform::HttpGameBackend client(Replies().url());
    int answers = 0;
    bool success = false;
    auto note = [&](const platform::BackendReply& reply) {
      ++answers;
      success = reply.success;
    };
    switch (static_cast<unsigned char>(input[0]) % 9) {
      case 0:
        client.SignUp(kEmail, kPassword, owner, note);
        break;
      case 1:
        client.LogInWithSession(kEmail, kPassword, input.size() % 2 == 0, owner, note);
        break;
      case 2:
        client.GuestSession("guest-1", owner, note);
        break;
      case 3:
        client.RequestPasswordReset(kEmail, owner, note);
        break;
      case 4:
        client.UploadPlayerFile("bytes", "save", "cloud", true, owner, note);
        break;
      case 5:
        client.ListPlayerFiles(owner, note);
        break;
      case 6:
        client.GetPlayerFile(3, owner, note);
        break;
      case 7:
        client.GetScoreList("weekly", 10, owner, note);
        break;
      default:
        client.SubmitScore("pilot", 1200, "weekly", owner, note);
        break;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers == 0 && std::chrono::steady_clock::now() < deadline) {
      engine.Tick(1.0 / 64);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The wait ends at the first callback. These extra ticks let a second one, queued behind it,
    // show up in answers.
    for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 64);
    if (answers == 0) problem = "the reply never reached the caller";
    if (answers > 1) problem = "the reply reached the caller twice";
    // Only one direction is checked: success on a 404 is a problem, while failure on a 200 passes,
    // as the body may be unusable.
    if (answers == 1 && success && (status < 200 || status >= 300))
      problem = "an HTTP " + std::to_string(status) + " read as success";
    engine.Shutdown();
  }
  platform::DataDirectory::Set({});
  // The log is read once engine and client are gone, so errors logged while they close count too.
  // A problem found earlier takes precedence over a log line.
  for (const platform::Log::Entry& e : platform::Log::Entries())
    if (e.level == platform::LogLevel::Error && problem.empty()) problem = "error line: " + e.text;
  return problem;
}

// The name is matched exactly with the one the build sets. The fuzz program asks FindTarget first,
// so a name also used there would never reach this table.
constexpr std::array kTargets{
    Target{"service_requests", CheckServiceRequests},
    Target{"client_replies", CheckClientReplies},
};

}  // namespace

std::span<const Target> BackendTargets() {
  return kTargets;
}

// The result points into a constant table and stays valid for the whole run, so callers may keep
// it; null means no such name.
const Target* FindBackendTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzzing
