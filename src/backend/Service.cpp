/*
 * Serves the backend's HTTP interface: accounts, sessions, password resets, files and
 * leaderboards. The constructor fetches the shared signing key and registers the routes; Bind must
 * come before Run, and Start does both with a thread of its own. A request passes through the
 * pre-routing hook, its handler and the logger, and an exception that leaves a handler becomes a
 * 503. Handlers check their input, keep lasting data in the store, and share the helpers for
 * sessions, failure counts and password hashing. Sessions, reset tokens and guest ids reach the
 * store as hashes, while file downloads are authorised by a signature instead of a session.
 */
#include "backend/Service.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/ResetPage.h"
#include "backend/Validation.h"

namespace backend {
namespace {

using Json = nlohmann::json;

constexpr const char* kJsonType = "application/json";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
constexpr const char* kBytesType = "application/octet-stream";
// Names the stored signing key. Under another name the service would get a different key, and
// download links already handed out would stop verifying.
constexpr const char* kSigningKeySetting = "download_signing_key";
constexpr const char* kResetSubject = "Reset your Quorvel password";

// Failed-attempt scopes.
constexpr const char* kAccountScope = "account";
// The scopes keep separate counts for the same key: a reset request from an address does not use
// up its log-in attempts.
constexpr const char* kAddressScope = "address";
constexpr const char* kResetAccountScope = "reset-account";
constexpr const char* kResetAddressScope = "reset-address";

// Error data the client sees; one refusal for every wrong e-mail or password.
constexpr const char* kRefused = "refused";
constexpr const char* kBadJson = "bad_json";
constexpr const char* kTooMany = "too_many_attempts";
constexpr const char* kNoSession = "no_session";
constexpr const char* kForbidden = "forbidden";
constexpr const char* kNotFound = "not_found";
constexpr const char* kMemberTaken = "member_taken";
constexpr const char* kTooLarge = "too_large";
constexpr const char* kUnavailable = "unavailable";
constexpr const char* kSessionFailed = "session_failed";

// Set by the pre-routing handler and read by the logger. One per thread is enough, as a request
// stays on its thread from start to end.
thread_local std::chrono::steady_clock::time_point requestStart;

// dump() throws on a string that is not valid UTF-8, so text from a client has to be checked
// before it is put into `body`.
void Reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), kJsonType);
}

void Error(httplib::Response& res, int status, const std::string& error) {
  Reply(res, status, Json{{"error", error}});
}

// The body as a JSON object, or a 4xx already written into `res`.
std::optional<Json> JsonBody(const httplib::Request& req, httplib::Response& res) {
  // The server's own payload limit is sized for files, so JSON bodies get their own limit here,
  // before any parsing.
  if (req.body.size() > Service::kMaxJsonBytes) {
    Error(res, 413, kTooLarge);
    return std::nullopt;
  }
  // The `false` turns parse exceptions off; bad input gives a discarded value instead. Valid JSON
  // that is not an object, such as `[1]`, is refused too, since callers look members up by name.
  Json doc = Json::parse(req.body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Error(res, 400, kBadJson);
    return std::nullopt;
  }
  return doc;
}

// A string member; a 400 naming it when it is missing or not a string.
std::optional<std::string> StringMember(const Json& doc, const char* name, httplib::Response& res) {
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_string()) {
    Error(res, 400, std::string("bad_") + name);
    return std::nullopt;
  }
  return it->get<std::string>();
}

// Reads a non-negative decimal number; a sign, a space or an empty text gives nullopt. Eighteen
// digits reach at most 999999999999999999, which fits in 64 bits, so stoll cannot overflow and
// throw. Also used for versions, expiry times and counts.
std::optional<std::int64_t> IdParam(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(text);
}

// What a client sees of a file. The owner and the version are left out; GetFile adds the download
// link itself.
Json FileJson(const FileRecord& f) {
  return Json{{"id", f.id},           {"name", f.name}, {"purpose", f.purpose},
              {"public", f.isPublic}, {"size", f.size}, {"updatedAt", f.updatedAt}};
}

// The reset page's address and form both hold the token: no-referrer keeps it out of requests to
// other pages, and no-store keeps the page out of caches. X-Frame-Options repeats the policy's
// frame-ancestors rule for browsers that do not know it.
void SecurePage(httplib::Response& res) {
  res.set_header("Content-Security-Policy", ResetPage::kSecurityPolicy);
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Frame-Options", "DENY");
}

void Html(httplib::Response& res, int status, const std::string& html) {
  SecurePage(res);
  res.status = status;
  res.set_content(html, kHtmlType);
}

// A JSON string of UTF-8 text (member ids are checked to be UTF-8 when posted).
void AppendJsonString(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // Where char is signed, bytes of multi-byte UTF-8 are negative and would pass for control
    // characters below; the cast prevents that.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A path as the log shows it: a segment that is not a plain key (letters, digits, '.', '-',
// '_') shows as "-", so no free text a client put in a path stands in the log.
std::string LoggedPath(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    if (path[i] == '/') {
      out += '/';
      ++i;
      continue;
    }
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment(path.data() + i, end - i);
    // A segment is kept or replaced as a whole: `/v1/leaderboards/my board/scores` is logged as
    // `/v1/leaderboards/-/scores`. Slashes are copied, so the shape of the path stays readable.
    if (Validation::IsBoardKey(segment))
      out += segment;
    else
      out += '-';
    i = end;
  }
  return out;
}

// The form in which session tokens, reset tokens and guest ids go to the store. Saving and looking
// up must both go through here, or a token would not be found again.
std::string TokenHash(const std::string& token) {
  return Crypto::Hex(Crypto::Sha256(token));
}

void DefaultLog(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// Whole seconds since the epoch, the unit of the windows and lifetimes that are added to it or
// taken from it.
std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// `options` has been moved from once options_ is set, so mailer_ reads options_.mail and options_
// must be declared before it. `store` must not be null, as the body calls it at once; an empty
// `log` falls back to stderr.
Service::Service(ServiceOptions options, std::unique_ptr<Store> store, LogSink log)
    : options_(std::move(options)),
      store_(std::move(store)),
      mailer_(options_.mail),
      log_(log ? std::move(log) : LogSink(DefaultLog)),
      clock_(SystemNow),
      server_(std::make_unique<httplib::Server>()) {
  // One key for every process on the store, made by whichever comes first.
  signingKey_ = store_->SettingOrInsert(kSigningKeySetting, Crypto::NewToken());
  // Has to run before Bind: the socket callback set there records the listening socket that Bind
  // uses.
  Routes();
}

// The thread from Start uses this object, and destroying a std::thread that is still joinable ends
// the process, so it is stopped and joined first.
Service::~Service() {
  Stop();
}

// Trailing slashes go, since callers append paths that begin with one. Without a public URL the
// result holds the bound port, so it is of use only after Bind.
std::string Service::baseUrl() const {
  if (!options_.publicUrl.empty()) {
    std::string url = options_.publicUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
  }
  return "http://" + options_.host + ":" + std::to_string(port_.load());
}

// Port 0 lets the system pick a free port, and the one really bound is stored and returned. Throws
// std::runtime_error when binding fails.
int Service::Bind() {
  int port = options_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(options_.host);
    if (port < 0) throw std::runtime_error("cannot listen on " + options_.host);
  } else if (!server_->bind_to_port(options_.host, port)) {
    throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(port));
  }
  // The library listens with a backlog of 5, too short for a crowd of clients connecting at
  // once; listening again on the bound socket raises it.
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  port_ = port;
  return port;
}

// Blocks the calling thread until Stop; Bind must have succeeded before.
void Service::Run() {
  server_->listen_after_bind();
}

// Binding happens on the caller's thread, so a failure throws here and the port is known on
// return. A client that connects before the new thread accepts waits in the socket's backlog.
int Service::Start() {
  int port = Bind();
  thread_ = std::thread([this] { Run(); });
  return port;
}

// Can be called again, as the destructor does after an earlier Stop: a joined thread is no longer
// joinable. A thread on which the caller invoked Run is the caller's to join.
void Service::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void Service::Routes() {
  httplib::Server& s = *server_;
  int threads = options_.threads > 0 ? options_.threads : 1;
  // The server takes ownership of the pool returned here and deletes it.
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(kMaxFileBytes);
  s.set_keep_alive_max_count(1000);
  // An idle kept-alive connection holds a request thread: let it go soon.
  s.set_keep_alive_timeout(2);
  s.set_read_timeout(10, 0);
  s.set_write_timeout(10, 0);
  s.set_tcp_nodelay(true);
  // A callback set here replaces the library's default one, so the defaults are applied by hand
  // before the socket is noted for Bind.
  s.set_socket_options([this](int sock) {
    httplib::default_socket_options(sock);
    listenSocket_ = sock;
  });

  s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = std::chrono::steady_clock::now();
    // Unhandled lets routing go on; Handled would end the request here.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // The path without its query (a reset link's token lives there), with no free text of the
  // client's, and nothing of the body.
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
            .count();
    char time[32];
    std::snprintf(time, sizeof time, "%.1fms", ms);
    log_(req.method + " " + LoggedPath(req.path) + " " + std::to_string(res.status) + " " + time);
  });
  s.set_exception_handler(
      [this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
          if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        // Database messages carry no request data: statements are prepared, values bound.
        log_("request failed: " + what);
        // The client gets a general code; the exception's text goes to the log alone.
        Error(res, 503, kUnavailable);
      });
  s.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // This handler also runs for error replies that a route has written itself. Those have a
        // body and must stay as they are; the rest are the library's own, such as an unknown path,
        // and get a JSON body here.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 413)
          Error(res, 413, kTooLarge);
        else if (res.status == 404)
          Error(res, 404, kNotFound);
        else
          Error(res, res.status, "bad_request");
        return httplib::Server::HandlerResponse::Handled;
      }));

  // Turns a member function into a route handler. `fn` is captured by value because the routes
  // outlive this call.
  auto bind = [this](void (Service::*fn)(const httplib::Request&, httplib::Response&)) {
    return
        [this, fn](const httplib::Request& req, httplib::Response& res) { (this->*fn)(req, res); };
  };
  s.Get("/health", bind(&Service::Health));
  s.Post("/v1/signup", bind(&Service::SignUp));
  s.Post("/v1/login", bind(&Service::LogIn));
  s.Post("/v1/guest", bind(&Service::Guest));
  s.Post("/v1/password-reset", bind(&Service::ResetRequest));
  s.Get(ResetPage::kPath, bind(&Service::ResetForm));
  s.Post(ResetPage::kPath, bind(&Service::ResetSubmit));
  s.Get(ResetPage::kStylePath, [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(ResetPage::Style(), "text/css; charset=utf-8");
  });
  s.Get("/v1/files", bind(&Service::ListFiles));
  s.Post("/v1/files", bind(&Service::UploadFile));
  // The pattern must match the whole path, so a path ending in /content does not land in GetFile.
  // The group in parentheses reaches the handler as req.matches[1].
  s.Put(R"(/v1/files/([0-9]+))", bind(&Service::UpdateFile));
  s.Get(R"(/v1/files/([0-9]+))", bind(&Service::GetFile));
  s.Get(R"(/v1/files/([0-9]+)/content)", bind(&Service::FileContent));
  // Takes any single segment as the key; the handler checks it, so a malformed key gets a 400 that
  // says so rather than a 404.
  s.Get(R"(/v1/leaderboards/([^/]+)/scores)", bind(&Service::Scores));
  s.Post(R"(/v1/leaderboards/([^/]+)/scores)", bind(&Service::Submit));
}

// The address under which failures are counted. The forwarded header counts only when the
// connection comes from the configured proxy; otherwise a client could choose its own address and
// slip past the limits.
std::string Service::ClientAddress(const httplib::Request& req) const {
  if (!options_.trustedProxy.empty() && req.remote_addr == options_.trustedProxy) {
    std::string forwarded = req.get_header_value("X-Forwarded-For");
    // The last hop is the one the proxy saw; anything before it the client could have written.
    auto comma = forwarded.rfind(',');
    // From `a, b` this takes ` b`, and the trimming below makes it `b`. An empty result falls back
    // to the address of the connection.
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') last.erase(last.begin());
    while (!last.empty() && last.back() == ' ') last.pop_back();
    if (!last.empty()) return last;
  }
  return req.remote_addr;
}

// Gives the player of the request's session, or nullopt, which the handlers answer with 401. A
// token of the wrong form is turned away before it costs a hash and a query.
std::optional<std::int64_t> Service::SessionOf(const httplib::Request& req) {
  static constexpr std::string_view kBearer = "Bearer ";
  std::string header = req.get_header_value("Authorization");
  if (!header.starts_with(kBearer)) return std::nullopt;
  std::string token = header.substr(kBearer.size());
  if (!Validation::IsToken(token)) return std::nullopt;
  return store_->SessionPlayer(TokenHash(token), Now());
}

// `salt` is the raw bytes, not the hex text kept in the account; VerifyPassword decodes it first.
// `iterations` is a parameter because stored hashes may have been made at another cost.
std::string Service::HashPassword(const std::string& password, const std::string& salt,
                                  int iterations) const {
  return Crypto::Hex(Crypto::Pbkdf2(password, salt, iterations));
}

bool Service::VerifyPassword(const std::optional<AccountRecord>& account,
                             const std::string& password) const {
  if (!account) {
    // The same work as for a real account, so the time does not tell which e-mails exist.
    (void)HashPassword(password, std::string(Crypto::kSaltBytes, '\0'), options_.iterations);
    return false;
  }
  std::string salt;
  if (!Crypto::FromHex(account->salt, salt)) return false;
  // Uses the account's own iteration count, not the configured one, so hashes from before a change
  // of cost still verify.
  return Crypto::ConstantTimeEqual(HashPassword(password, salt, account->iterations),
                                   account->passwordHash);
}

// Two limits work together: one for guesses at a single account from many addresses, one for a
// single address trying many accounts. Reaching either blocks further attempts, even with the
// right password, until enough failures are older than the window.
bool Service::Limited(const std::string& account, const std::string& address) {
  std::int64_t since = Now() - kFailureWindowSeconds;
  return store_->CountFailures(kAccountScope, account, since) >= kMaxFailuresPerAccount ||
         store_->CountFailures(kAddressScope, address, since) >= kMaxFailuresPerAddress;
}

// Must write to the same two scopes that Limited reads, or failures would not count.
void Service::Failed(const std::string& account, const std::string& address) {
  store_->AddFailure(kAccountScope, account, Now());
  store_->AddFailure(kAddressScope, address, Now());
}

// The plain token exists only in the return value; the store gets its hash, so it cannot be handed
// out a second time.
std::string Service::OpenSession(std::int64_t playerId, std::int64_t seconds) {
  std::string token = Crypto::NewToken();
  std::int64_t now = Now();
  store_->AddSession(TokenHash(token), playerId, now + seconds, now);
  return token;
}

// File 12, version 3, expiring at 1000 signs the text `12:3:1000`. The colons keep the numbers
// apart: without them, file 1 version 23 would sign the same text as file 12 version 3. GetFile
// and FileContent must both use this function for a link to verify.
std::string Service::SignDownload(std::int64_t id, std::int64_t version,
                                  std::int64_t expires) const {
  std::string data =
      std::to_string(id) + ":" + std::to_string(version) + ":" + std::to_string(expires);
  return Crypto::Hex(Crypto::HmacSha256(signingKey_, data));
}

// Asks the store for the schema version, so a store that throws shows up here as a 503.
void Service::Health(const httplib::Request&, httplib::Response& res) {
  Reply(res, 200, Json{{"status", "ok"}, {"schema", store_->SchemaVersion()}});
}

void Service::SignUp(const httplib::Request& req, httplib::Response& res) {
  auto doc = JsonBody(req, res);
  if (!doc) return;
  auto email = StringMember(*doc, "email", res);
  if (!email) return;
  auto password = StringMember(*doc, "password", res);
  if (!password) return;
  std::string address = Validation::NormalEmail(*email);
  if (address.empty()) return Error(res, 400, "invalid_email");
  // The problem found is itself the error code sent to the client.
  if (auto why = Validation::PasswordProblem(*password)) return Error(res, 400, *why);

  std::string client = ClientAddress(req);
  if (auto existing = store_->FindAccount(address)) {
    // The restore checks an account this way: the right password passes and creates nothing,
    // a wrong one counts as a failed log-in.
    if (Limited(address, client)) return Error(res, 429, kTooMany);
    if (!VerifyPassword(existing, *password)) {
      Failed(address, client);
      return Error(res, 401, kRefused);
    }
    return Reply(res, 200, Json{{"created", false}});
  }
  std::string salt = Crypto::RandomBytes(Crypto::kSaltBytes);
  // The player id is 0 here, as it is not known before the account is created. The iteration count
  // is saved beside the hash, since checking the password later needs it.
  AccountRecord account{0, address, Crypto::Hex(salt),
                        HashPassword(*password, salt, options_.iterations), options_.iterations};
  if (store_->CreateAccount(account, Now())) return Reply(res, 201, Json{{"created", true}});
  // Someone made the same account a moment ago: answer as for an existing one.
  auto raced = store_->FindAccount(address);
  // If the account is not found after all, `raced` is empty, VerifyPassword returns false, and the
  // answer is the same refusal.
  if (!VerifyPassword(raced, *password)) {
    Failed(address, client);
    return Error(res, 401, kRefused);
  }
  Reply(res, 200, Json{{"created", false}});
}

void Service::LogIn(const httplib::Request& req, httplib::Response& res) {
  auto doc = JsonBody(req, res);
  if (!doc) return;
  auto email = StringMember(*doc, "email", res);
  if (!email) return;
  auto password = StringMember(*doc, "password", res);
  if (!password) return;
  bool remember = false;
  if (auto it = doc->find("rememberMe"); it != doc->end()) {
    if (!it->is_boolean()) return Error(res, 400, "bad_rememberMe");
    remember = it->get<bool>();
  }
  std::string address = Validation::NormalEmail(*email);
  if (address.empty()) return Error(res, 400, "invalid_email");
  // Only the upper bound matters here: it keeps huge input away from the hashing, while a password
  // that is too short simply fails like a wrong one.
  if (password->size() > kMaxPasswordBytes) return Error(res, 400, "password_too_long");
  std::string client = ClientAddress(req);
  // Checked before the lookup and the hash, so a blocked client does not cost the expensive
  // computation.
  if (Limited(address, client)) return Error(res, 429, kTooMany);
  auto account = store_->FindAccount(address);
  if (!VerifyPassword(account, *password)) {
    Failed(address, client);
    return Error(res, 401, kRefused);
  }
  // The address count stays. Otherwise a client could log in to an account of its own now and then
  // and go on guessing at others.
  store_->ClearFailures(kAccountScope, address);
  // `account` is set here, since VerifyPassword refuses an empty one. With 1000 iterations stored
  // and 2000 configured, the hash is made anew with a fresh salt; a stored count that is equal or
  // higher is left alone.
  if (account->iterations < options_.iterations) {
    // Bring an old hash up to the current cost while the password is at hand.
    std::string salt = Crypto::RandomBytes(Crypto::kSaltBytes);
    store_->SetPassword(account->playerId, Crypto::Hex(salt),
                        HashPassword(*password, salt, options_.iterations), options_.iterations);
  }
  std::int64_t seconds = remember ? kRememberedSessionSeconds : kSessionSeconds;
  std::string token;
  try {
    token = OpenSession(account->playerId, seconds);
  } catch (const std::exception& e) {
    // The password was right: say that only the session part failed.
    log_(std::string("session not opened: ") + e.what());
    return Error(res, 503, kSessionFailed);
  }
  Reply(res, 200, Json{{"session", token}, {"expiresIn", seconds}});
}

// The guest id works as the credential: whoever sends it gets a session for the player the store
// returns for its hash.
void Service::Guest(const httplib::Request& req, httplib::Response& res) {
  auto doc = JsonBody(req, res);
  if (!doc) return;
  auto guestId = StringMember(*doc, "guestId", res);
  if (!guestId) return;
  if (!Validation::IsGuestId(*guestId)) return Error(res, 400, "invalid_guestId");
  std::int64_t player = store_->GuestPlayer(TokenHash(*guestId), Now());
  Reply(res, 200,
        Json{{"session", OpenSession(player, kSessionSeconds)}, {"expiresIn", kSessionSeconds}});
}

void Service::ResetRequest(const httplib::Request& req, httplib::Response& res) {
  auto doc = JsonBody(req, res);
  if (!doc) return;
  auto email = StringMember(*doc, "email", res);
  if (!email) return;
  std::string address = Validation::NormalEmail(*email);
  if (address.empty()) return Error(res, 400, "invalid_email");
  std::string client = ClientAddress(req);
  std::int64_t now = Now();
  // Every request let through counts against the address, before the account lookup, so this limit
  // does not depend on whether the e-mail is known.
  if (store_->CountFailures(kResetAddressScope, client, now - kResetSeconds) >=
      kMaxResetRequestsPerAddress)
    return Error(res, 429, kTooMany);
  store_->AddFailure(kResetAddressScope, client, now);
  // The reply is the same whether or not the address has an account.
  Json accepted{{"sent", true}};
  auto account = store_->FindAccount(address);
  if (!account) return Reply(res, 202, accepted);
  // Over the limit of mails for one account the usual reply goes out without a mail; a different
  // status would show that the account exists.
  if (store_->CountFailures(kResetAccountScope, address, now - kResetSeconds) >=
      kMaxResetMailsPerAccount)
    return Reply(res, 202, accepted);
  store_->AddFailure(kResetAccountScope, address, now);
  std::string token = Crypto::NewToken();
  store_->AddResetToken(TokenHash(token), account->playerId, now + kResetSeconds, now);
  std::string link = baseUrl() + ResetPage::kPath + "?token=" + token;
  // The hour named in the mail is fixed text: change it together with kResetSeconds.
  std::string body =
      "Someone asked to reset the password of your Quorvel account.\n\n"
      "To choose a new password, open this link within the next hour:\n\n" +
      link +
      "\n\nThe link works once. If you did not ask for this, ignore this mail; your password "
      "stays as it is.\n";
  std::string error;
  if (!mailer_.Send(account->email, kResetSubject, body, error)) {
    log_("reset mail not sent: " + error);
    return Error(res, 503, kUnavailable);
  }
  Reply(res, 202, accepted);
}

void Service::ResetForm(const httplib::Request& req, httplib::Response& res) {
  std::string token = req.get_param_value("token");
  // Checks the token without using it up, so opening or reloading the page does not spend the
  // link.
  if (!Validation::IsToken(token) || !store_->ResetTokenValid(TokenHash(token), Now()))
    return Html(res, 400, ResetPage::Message(ResetPage::kTitle, ResetPage::kInvalidLink));
  Html(res, 200, ResetPage::Form(token, {}));
}

void Service::ResetSubmit(const httplib::Request& req, httplib::Response& res) {
  std::string token = req.get_param_value("token");
  std::string password = req.get_param_value("password");
  std::string confirm = req.get_param_value("confirm");
  if (!Validation::IsToken(token) || !store_->ResetTokenValid(TokenHash(token), Now()))
    return Html(res, 400, ResetPage::Message(ResetPage::kTitle, ResetPage::kInvalidLink));
  // The token is still unused at this point, so after a mismatch or a bad length the form comes
  // back with the same token and can be sent again.
  if (password != confirm) return Html(res, 400, ResetPage::Form(token, ResetPage::kMismatch));
  if (auto why = Validation::PasswordProblem(password))
    return Html(
        res, 400,
        ResetPage::Form(token, *why == Validation::kPasswordTooShort ? ResetPage::kTooShort
                                                                     : ResetPage::kTooLong));
  // Consumed only once the password is acceptable. An empty result means the token stopped being
  // valid since the check above, for instance because the form was sent twice.
  auto player = store_->ConsumeResetToken(TokenHash(token), Now());
  if (!player)
    return Html(res, 400, ResetPage::Message(ResetPage::kTitle, ResetPage::kInvalidLink));
  std::string salt = Crypto::RandomBytes(Crypto::kSaltBytes);
  store_->SetPassword(*player, Crypto::Hex(salt), HashPassword(password, salt, options_.iterations),
                      options_.iterations);
  // Whoever held a session on the old password loses it.
  store_->DropSessions(*player);
  Html(res, 200, ResetPage::Message(ResetPage::kTitle, ResetPage::kDone));
}

void Service::UploadFile(const httplib::Request& req, httplib::Response& res) {
  auto player = SessionOf(req);
  if (!player) return Error(res, 401, kNoSession);
  std::string name = req.get_param_value("name");
  std::string purpose = req.get_param_value("purpose");
  // A missing parameter means private. One that is present must be exactly 0 or 1, so an empty
  // value is refused.
  std::string isPublic = req.has_param("public") ? req.get_param_value("public") : "0";
  if (!Validation::IsName(name)) return Error(res, 400, "invalid_name");
  if (!Validation::IsName(purpose)) return Error(res, 400, "invalid_purpose");
  if (isPublic != "0" && isPublic != "1") return Error(res, 400, "invalid_public");
  if (req.body.size() > kMaxFileBytes) return Error(res, 413, kTooLarge);
  // The body is the file itself, so the metadata comes from parameters. The id is 0 because
  // AddFile returns the real one; the version starts at 1.
  FileRecord meta{
      0,    *player, name, purpose, isPublic == "1", 1, static_cast<std::int64_t>(req.body.size()),
      Now()};
  std::int64_t id = store_->AddFile(meta, req.body);
  Reply(res, 201, Json{{"id", id}});
}

void Service::UpdateFile(const httplib::Request& req, httplib::Response& res) {
  auto player = SessionOf(req);
  if (!player) return Error(res, 401, kNoSession);
  auto id = IdParam(req.matches[1]);
  // The route lets any run of digits through, so a number over 18 digits ends up here as not
  // found.
  if (!id) return Error(res, 404, kNotFound);
  if (req.body.size() > kMaxFileBytes) return Error(res, 413, kTooLarge);
  auto file = store_->FindFile(*id);
  if (!file) return Error(res, 404, kNotFound);
  // Only the owner changes a file, public or not.
  if (file->ownerId != *player) return Error(res, 403, kForbidden);
  // The store is given the owner again and may still report false, for instance when the file is
  // gone since the lookup above.
  if (!store_->UpdateFile(*id, *player, req.body, Now())) return Error(res, 404, kNotFound);
  Reply(res, 200, Json{{"id", *id}});
}

void Service::ListFiles(const httplib::Request& req, httplib::Response& res) {
  auto player = SessionOf(req);
  if (!player) return Error(res, 401, kNoSession);
  Json files = Json::array();
  for (const auto& f : store_->ListFiles(*player)) files.push_back(FileJson(f));
  Reply(res, 200, Json{{"files", files}});
}

void Service::GetFile(const httplib::Request& req, httplib::Response& res) {
  auto player = SessionOf(req);
  if (!player) return Error(res, 401, kNoSession);
  auto id = IdParam(req.matches[1]);
  if (!id) return Error(res, 404, kNotFound);
  auto file = store_->FindFile(*id);
  if (!file) return Error(res, 404, kNotFound);
  // A public file can be read by any player with a session; a private one by its owner.
  if (file->ownerId != *player && !file->isPublic) return Error(res, 403, kForbidden);
  std::int64_t expires = Now() + kDownloadSeconds;
  // The link carries the three signed values and the signature, so the content can be fetched
  // without a session until it expires.
  std::string url = baseUrl() + "/v1/files/" + std::to_string(file->id) +
                    "/content?v=" + std::to_string(file->version) +
                    "&expires=" + std::to_string(expires) +
                    "&signature=" + SignDownload(file->id, file->version, expires);
  Json body = FileJson(*file);
  body["url"] = url;
  Reply(res, 200, body);
}

// Looks at no session: the signature proves that GetFile allowed this download, and no access
// check is repeated here.
void Service::FileContent(const httplib::Request& req, httplib::Response& res) {
  auto id = IdParam(req.matches[1]);
  auto version = IdParam(req.get_param_value("v"));
  auto expires = IdParam(req.get_param_value("expires"));
  std::string signature = req.get_param_value("signature");
  if (!id || !version || !expires) return Error(res, 403, kForbidden);
  // The signature first, so an unsigned request learns nothing about which files exist.
  if (!Crypto::ConstantTimeEqual(signature, SignDownload(*id, *version, *expires)))
    return Error(res, 403, kForbidden);
  // A link is already expired in the second it names. This check comes after the signature, so the
  // time is known to be the one that was signed.
  if (*expires <= Now()) return Error(res, 403, "expired");
  auto file = store_->FindFile(*id);
  // The link belongs to one version of the file: once the stored version differs from the signed
  // one, the old link gives 404 instead of other content.
  if (!file || file->version != *version) return Error(res, 404, kNotFound);
  auto content = store_->FileContent(*id);
  if (!content) return Error(res, 404, kNotFound);
  res.set_header("Cache-Control", "no-store");
  // The bytes are whatever a player uploaded, so a browser must not guess a type such as HTML from
  // them.
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_content(*content, kBytesType);
}

void Service::Scores(const httplib::Request& req, httplib::Response& res) {
  if (!SessionOf(req)) return Error(res, 401, kNoSession);
  std::string key = req.matches[1];
  if (!Validation::IsBoardKey(key)) return Error(res, 400, "invalid_key");
  auto count = IdParam(req.get_param_value("count"));
  // The count is required, and its upper bound must stay within int for the cast below.
  if (!count || *count < 1 || *count > kMaxScoreCount) return Error(res, 400, "invalid_count");
  // Written by hand: up to 1,000 entries per request is the service's busiest reply.
  std::string body = "{\"entries\":[";
  bool first = true;
  for (const auto& s : store_->TopScores(key, static_cast<int>(*count))) {
    if (!first) body += ',';
    first = false;
    body += "{\"memberId\":";
    // Member ids are free text and have to be escaped; the score is a plain number and needs no
    // quotes.
    AppendJsonString(body, s.memberId);
    body += ",\"score\":";
    body += std::to_string(s.score);
    body += '}';
  }
  body += "]}";
  res.status = 200;
  res.set_content(body, kJsonType);
}

void Service::Submit(const httplib::Request& req, httplib::Response& res) {
  auto player = SessionOf(req);
  if (!player) return Error(res, 401, kNoSession);
  std::string key = req.matches[1];
  if (!Validation::IsBoardKey(key)) return Error(res, 400, "invalid_key");
  auto doc = JsonBody(req, res);
  if (!doc) return;
  auto memberId = StringMember(*doc, "memberId", res);
  if (!memberId) return;
  if (!Validation::IsMemberId(*memberId)) return Error(res, 400, "invalid_memberId");
  auto score = doc->find("score");
  // A number written with a fraction is refused even when it is whole: 5.0 is parsed as floating
  // point, 5 as an integer.
  if (score == doc->end() || !score->is_number_integer()) return Error(res, 400, "bad_score");
  // The parser keeps non-negative integers as unsigned, and a very large one read as signed could
  // turn negative and pass. So each kind is compared in its own type: 3000000000 is over
  // 2147483647 and is refused.
  if (score->is_number_unsigned()
          ? score->get<std::uint64_t>() > INT32_MAX
          : (score->get<std::int64_t>() < INT32_MIN || score->get<std::int64_t>() > INT32_MAX))
    return Error(res, 400, "bad_score");
  // The player goes along with the member id, and the store decides whether that id is taken;
  // nothing is checked beforehand here.
  if (store_->SubmitScore(key, *memberId, *player, score->get<std::int64_t>(), Now()) ==
      SubmitOutcome::MemberTaken)
    return Error(res, 403, kMemberTaken);
  Reply(res, 200, Json{{"stored", true}});
}

}  // namespace backend
