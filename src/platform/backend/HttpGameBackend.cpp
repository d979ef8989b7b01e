/*
 * Turns the game's account, file and score calls into HTTP requests, and the answers into typed
 * replies. A call normally builds its request with RawRequest or JsonRequest, which add the bearer
 * token, and Send passes it to Dispatch, which submits it, fails it or parks it until the address
 * is known. The answer goes through FillCommon and the call's parser, then Send posts the session
 * adoption and the caller's callback to the main-thread queue. After construction only those
 * adoption steps change session_, so it needs no lock; the address does, because its setter may
 * run on another thread.
 */
#include "platform/backend/HttpGameBackend.h"

#include <curl/curl.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/storage/CredentialStore.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kJsonHeader = "Content-Type: application/json";
constexpr const char* kBytesHeader = "Content-Type: application/octet-stream";
constexpr const char* kUnreadableFile = "local_file_unreadable";
constexpr const char* kBadReply = "bad_reply";
// Compared with the error text the service sends, while the two above are produced on this side.
constexpr const char* kSessionFailed = "session_failed";

// A log-in or guest reply with the session token it brought (adopted on the main thread).
struct SessionWire : LogInReply {
  // Filled only when the reply is a success, so the adopt steps can test it alone.
  std::string token;
  bool remember = false;
};

// JSON text of a request body; text that is not UTF-8 is sent with replacement characters
// rather than failing the request.
std::string Dump(const Json& body) {
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Percent-encodes text for a path segment or a query value: "a b/c" becomes "a%20b%2Fc", so a
// slash in a leaderboard key cannot split the path. Curl allocates the result, which has to go
// back through curl_free; if curl returns null the text comes out empty.
std::string Escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

// An integer member that fits an int; nothing when it is missing, of another type or too large.
std::optional<int> IntMember(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Non-negative numbers are stored unsigned and must be compared that way: read as int64,
  // 18446744073709551615 would turn into -1 and pass the range check below. 3000000000 is refused
  // here, and 5.0 was already refused above because it is stored as a float.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int>(v);
  }
  auto v = it->get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// A text or a flag member, or the fallback when it is missing or of another type.
std::string TextMember(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool FlagMember(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// success, errorData: what every reply gets from the transfer.
void FillCommon(const HttpResult& result, BackendReply& reply, Json& body) {
  // No HTTP answer came, so there is no status or body to read. The call's parser still runs
  // afterwards and sees success as false.
  if (!result.transferred) {
    reply.success = false;
    reply.errorData = result.error.empty() ? "network error" : result.error;
    return;
  }
  // With exceptions switched off, text that is not JSON gives a discarded value, for which
  // is_object() is false. A 404 carrying {"error":"not_found"} therefore yields "not_found", while
  // a 502 with an HTML page yields "HTTP 502".
  body = Json::parse(result.body, nullptr, false);
  reply.success = result.status >= 200 && result.status < 300;
  if (reply.success) return;
  if (body.is_object() && body.contains("error") && body["error"].is_string())
    reply.errorData = body["error"].get<std::string>();
  else
    reply.errorData = "HTTP " + std::to_string(result.status);
}

}  // namespace

HttpTransport::Limits HttpGameBackend::DefaultLimits() {
  HttpTransport::Limits limits;
  limits.connectTimeoutMs = kConnectTimeoutMs;
  limits.totalTimeoutMs = kTotalTimeoutMs;
  limits.maxBodyBytes = 4 * 1024 * 1024;
  return limits;
}

namespace {

// Request paths begin with '/', so the address must not end in one: "host//" becomes "host". A
// text of slashes alone becomes empty, which counts as an address not known.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

HttpGameBackend::HttpGameBackend(std::string baseUrl, HttpTransport::Limits limits)
    : transport_(limits) {
  // No lock is needed yet, since address_ is shared with others only once AddressLater has handed
  // out a setter.
  address_->url = WithoutTrailingSlash(std::move(baseUrl));
  address_->transport = &transport_;
  session_ = CredentialStore::Get(kSessionCredential);
  accountSession_ = !session_.empty();  // only a remember-me log-in is kept in the store
}

HttpGameBackend::~HttpGameBackend() {
  // Requests still waiting for the address are abandoned, as the transport's in flight are.
  std::lock_guard lock(address_->mutex);
  // The null pointer tells a setter that outlives the client to do nothing. A setter already
  // running holds this mutex to its end, so the transport stays alive until it has finished.
  address_->transport = nullptr;
  address_->waiting.clear();
}

// The setter captures the shared Address and not the client, which is what lets it outlive the
// client.
HttpGameBackend::AddressSetter HttpGameBackend::AddressLater() {
  return [address = address_](std::optional<std::string> url, std::string error) {
    std::lock_guard lock(address->mutex);
    // The first outcome stands, be it an address or a failure; a second call changes nothing.
    if (!address->transport || address->known() || address->failure) return;
    // An address made only of slashes, such as "//", is treated like a missing one and becomes a
    // failure.
    if (url && !WithoutTrailingSlash(*url).empty()) {
      address->url = WithoutTrailingSlash(std::move(*url));
    } else {
      address->failure = error.empty() ? std::string(kNoBackend) : std::move(error);
    }
    // Under the lock, so the client (and its transport) cannot go meanwhile.
    for (auto& [request, done] : std::exchange(address->waiting, {})) {
      if (address->failure) {
        HttpResult result;
        result.error = *address->failure;
        // This runs with the mutex held, and the mutex is not recursive, so done must not call
        // back into the client. The callback built by Send only parses and posts to the queue.
        done(std::move(result));
      } else {
        request.url = address->url + request.url;
        address->transport->Submit(std::move(request), std::move(done));
      }
    }
  };
}

std::string HttpGameBackend::baseUrl() const {
  std::lock_guard lock(address_->mutex);
  return address_->url;
}

// Both counts are read under the lock that AddressLater holds while it moves parked requests to
// the transport, so that handover is never seen half done.
int HttpGameBackend::inFlight() const {
  std::lock_guard lock(address_->mutex);
  return transport_.inFlight() + static_cast<int>(address_->waiting.size());
}

// The character after the base must be '/', because a prefix match alone is not enough: with a
// base ending in ":8080", a URL going on with "1/x" starts with the base but belongs to port
// 80801. The bare base itself is not matched, and nothing matches while the address is unknown.
bool HttpGameBackend::ServesUrl(const std::string& url) const {
  const std::string base = baseUrl();
  return !base.empty() && url.size() > base.size() && url.starts_with(base) &&
         url[base.size()] == '/';
}

// Takes one of three ways, chosen under the lock so that a setter running at the same moment
// cannot leave a request parked for good. The lock is released before the transport or done is
// called, so neither runs with the mutex held.
void HttpGameBackend::Dispatch(HttpRequest request, std::function<void(HttpResult)> done) {
  std::unique_lock lock(address_->mutex);
  if (address_->known()) {
    request.url = address_->url + request.url;
    lock.unlock();
    transport_.Submit(std::move(request), std::move(done));
  } else if (address_->failure) {
    HttpResult result;
    result.error = *address_->failure;
    lock.unlock();
    done(std::move(result));
  } else {
    address_->waiting.emplace_back(std::move(request), std::move(done));
  }
}

HttpRequest HttpGameBackend::JsonRequest(const char* method, const std::string& path,
                                         std::string body) const {
  HttpRequest r = RawRequest(method, path, std::move(body));
  r.headers.emplace_back(kJsonHeader);
  return r;
}

HttpRequest HttpGameBackend::RawRequest(const char* method, const std::string& path,
                                        std::string body) const {
  HttpRequest r;
  r.method = method;
  r.url = path;  // the service's address goes in front when the request leaves
  r.body = std::move(body);
  // The token is read when the request is built, so calls belong on the main thread, and a request
  // parked for the address keeps the token it was built with.
  if (!session_.empty()) r.headers.push_back("Authorization: Bearer " + session_);
  return r;
}

// The parser runs for failed results too, which is why most parsers first test reply.success;
// ParseSession also reads a meaning out of a failure. Parsers receive the raw HttpResult and parse
// its text again for themselves.
template <class Reply>
void HttpGameBackend::Send(HttpRequest request, LifeToken owner, BackendDone<Reply> done,
                           Parser<Reply> parse, std::function<void(const Reply&)> adopt) {
  // Looked up on the calling thread, because the callback below may run on the worker while Tick
  // changes which engine is current. Without an engine the request is still sent, but its reply is
  // dropped.
  Engine* engine = Engine::TryCurrent();
  MainThreadQueue* queue = engine ? &engine->mainThread() : nullptr;
  LifeToken self{std::weak_ptr<const bool>(life_)};
  Dispatch(std::move(request),
           [queue, owner = std::move(owner), self, done = std::move(done), parse = std::move(parse),
            adopt = std::move(adopt)](HttpResult result) {
             auto reply = std::make_shared<Reply>();
             nlohmann::json body;
             FillCommon(result, *reply, body);
             try {
               if (parse) parse(result, *reply);
             } catch (const std::exception&) {
               // A reply we cannot read still reaches the caller, as a failure.
               *reply = Reply{};
               // The reset above also cleared any token, so adopt leaves the session as it was.
               reply->errorData = kBadReply;
             }
             if (!queue) return;
             // Queued before done, so that a callback sending the next request already uses the
             // new session. Adopt touches the client, so it is tied to the client's life and not
             // to the owner's: the session is taken over even when the caller is gone.
             if (adopt) queue->Post(self, [adopt, reply] { adopt(*reply); });
             if (done) queue->Post(owner, [done, reply] { done(*reply); });
           });
}

// Leaves the session untouched. With an empty parser, the transfer and the HTTP status alone
// decide success.
void HttpGameBackend::SignUp(std::string email, std::string password, LifeToken owner,
                             BackendDone<BackendReply> done) {
  std::string body = Dump(nlohmann::json{{"email", email}, {"password", password}});
  Send<BackendReply>(JsonRequest("POST", "/v1/signup", std::move(body)), std::move(owner),
                     std::move(done), {});
}

namespace {

// Reads the session token of a successful log-in or guest reply.
void ParseSession(const HttpResult& result, SessionWire& reply) {
  if (reply.success) {
    Json body = Json::parse(result.body, nullptr, false);
    if (body.is_object() && body.contains("session") && body["session"].is_string())
      reply.token = body["session"].get<std::string>();
    // A 2xx reply without a usable token leaves nothing to adopt, so it is turned into a failure.
    if (reply.token.empty()) {
      reply.success = false;
      reply.errorData = kBadReply;
    }
  }
  // A 200 with a token sets both flags. A 200 without one clears both, as the error is now
  // "bad_reply". A 401 whose error is "session_failed" sets logInSuccess but not sessionSuccess.
  reply.sessionSuccess = reply.success;
  // The credentials passed when a session came back, or when only the session failed.
  reply.logInSuccess = reply.success || (result.transferred && reply.errorData == kSessionFailed);
}

}  // namespace

void HttpGameBackend::LogInWithSession(std::string email, std::string password, bool rememberMe,
                                       LifeToken owner, BackendDone<LogInReply> done) {
  std::string body =
      Dump(nlohmann::json{{"email", email}, {"password", password}, {"rememberMe", rememberMe}});
  // The wrapper hands the caller the reply without exposing the token's type. It stays empty when
  // done is empty, or it would pass the check in Send and then call nothing.
  BackendDone<SessionWire> wrapped;
  if (done) wrapped = [done = std::move(done)](const SessionWire& r) { done(r); };
  Send<SessionWire>(
      JsonRequest("POST", "/v1/login", std::move(body)), std::move(owner), std::move(wrapped),
      [rememberMe](const HttpResult& result, SessionWire& reply) {
        ParseSession(result, reply);
        // Adopt is given only the reply, so the choice has to travel inside it.
        reply.remember = rememberMe;
      },
      [this](const SessionWire& reply) {
        // A failed log-in keeps the session that was in use before.
        if (reply.token.empty()) return;
        session_ = reply.token;
        accountSession_ = true;
        // A log-in without remember-me also forgets the session kept before.
        CredentialStore::Set(kSessionCredential, reply.remember ? reply.token : std::string());
      });
}

// The account check runs when the reply is adopted, not when the request is made, so a log-in that
// finishes in between also keeps its session. The caller is told of success even when the token is
// not taken. A guest token is not written to the credential store.
void HttpGameBackend::GuestSession(std::string guestId, LifeToken owner,
                                   BackendDone<BackendReply> done) {
  std::string body = Dump(nlohmann::json{{"guestId", guestId}});
  BackendDone<SessionWire> wrapped;
  if (done) wrapped = [done = std::move(done)](const SessionWire& r) { done(r); };
  Send<SessionWire>(JsonRequest("POST", "/v1/guest", std::move(body)), std::move(owner),
                    std::move(wrapped), ParseSession, [this](const SessionWire& reply) {
                      // Every load of the game scene opens guest sessions; they must not sign
                      // out the player's account, or its cloud copy and scores would go to the
                      // installation's guest from then on.
                      if (!reply.token.empty() && !accountSession_) session_ = reply.token;
                    });
}

void HttpGameBackend::RequestPasswordReset(std::string email, LifeToken owner,
                                           BackendDone<BackendReply> done) {
  std::string body = Dump(nlohmann::json{{"email", email}});
  Send<BackendReply>(JsonRequest("POST", "/v1/password-reset", std::move(body)), std::move(owner),
                     std::move(done), {});
}

// The body is the file's raw bytes, so the name, purpose and visibility travel in the query. The
// reply must bring an integer id: {"id":12} gives fileId 12, while {"id":"12"} fails as a bad
// reply.
void HttpGameBackend::UploadPlayerFile(std::string bytes, std::string fileName,
                                       std::string filePurpose, bool isPublic, LifeToken owner,
                                       BackendDone<UploadFileReply> done) {
  std::string path = "/v1/files?name=" + Escape(fileName) + "&purpose=" + Escape(filePurpose) +
                     "&public=" + (isPublic ? "1" : "0");
  HttpRequest request = RawRequest("POST", path, std::move(bytes));
  request.headers.emplace_back(kBytesHeader);
  Send<UploadFileReply>(std::move(request), std::move(owner), std::move(done),
                        [](const HttpResult& result, UploadFileReply& reply) {
                          if (!reply.success) return;
                          Json body = Json::parse(result.body, nullptr, false);
                          std::optional<int> id =
                              body.is_object() ? IntMember(body, "id") : std::nullopt;
                          if (id) {
                            reply.fileId = *id;
                          } else {
                            reply.success = false;
                            reply.errorData = kBadReply;
                          }
                        });
}

void HttpGameBackend::UpdatePlayerFile(int fileId, std::string localPath, LifeToken owner,
                                       BackendDone<BackendReply> done) {
  std::ifstream in(localPath, std::ios::binary);
  std::ostringstream content;
  // An empty file sets the fail bit on content, not on in, so it passes the check below and is
  // sent as an empty body.
  if (in) content << in.rdbuf();
  if (!in) {
    // Nothing to send: the failure still arrives in a later frame, like any reply.
    if (Engine* engine = Engine::TryCurrent(); engine && done)
      engine->mainThread().Post(std::move(owner), [done = std::move(done)] {
        BackendReply reply;
        reply.errorData = kUnreadableFile;
        done(reply);
      });
    return;
  }
  HttpRequest request = RawRequest("PUT", "/v1/files/" + std::to_string(fileId), content.str());
  request.headers.emplace_back(kBytesHeader);
  Send<BackendReply>(std::move(request), std::move(owner), std::move(done), {});
}

void HttpGameBackend::ListPlayerFiles(LifeToken owner, BackendDone<ListFilesReply> done) {
  Send<ListFilesReply>(
      RawRequest("GET", "/v1/files", {}), std::move(owner), std::move(done),
      [](const HttpResult& result, ListFilesReply& reply) {
        if (!reply.success) return;
        Json body = Json::parse(result.body, nullptr, false);
        // An empty array is a success with no files; a missing or mistyped one is a failure.
        if (!body.is_object() || !body.contains("files") || !body["files"].is_array()) {
          reply.success = false;
          reply.errorData = kBadReply;
          return;
        }
        for (const auto& f : body["files"]) {
          std::optional<int> id = f.is_object() ? IntMember(f, "id") : std::nullopt;
          // An entry without a usable id is skipped and the rest of the list is kept. Other
          // missing members fall back to an empty text or to not public.
          if (!id) continue;
          PlayerFileInfo info;
          info.id = *id;
          info.name = TextMember(f, "name");
          info.purpose = TextMember(f, "purpose");
          info.isPublic = FlagMember(f, "public");
          reply.files.push_back(std::move(info));
        }
      });
}

// Yields a URL for the file, not its contents; a 2xx reply without one becomes a failure.
void HttpGameBackend::GetPlayerFile(int fileId, LifeToken owner, BackendDone<GetFileReply> done) {
  Send<GetFileReply>(RawRequest("GET", "/v1/files/" + std::to_string(fileId), {}), std::move(owner),
                     std::move(done), [](const HttpResult& result, GetFileReply& reply) {
                       if (!reply.success) return;
                       Json body = Json::parse(result.body, nullptr, false);
                       if (body.is_object() && body.contains("url") && body["url"].is_string()) {
                         reply.url = body["url"].get<std::string>();
                       } else {
                         reply.success = false;
                         reply.errorData = kBadReply;
                       }
                     });
}

void HttpGameBackend::GetScoreList(std::string key, int count, LifeToken owner,
                                   BackendDone<ScoreListReply> done) {
  std::string path = "/v1/leaderboards/" + Escape(key) + "/scores?count=" + std::to_string(count);
  Send<ScoreListReply>(
      RawRequest("GET", path, {}), std::move(owner), std::move(done),
      [](const HttpResult& result, ScoreListReply& reply) {
        if (!reply.success) return;
        Json body = Json::parse(result.body, nullptr, false);
        if (!body.is_object() || !body.contains("entries") || !body["entries"].is_array()) {
          reply.success = false;
          reply.errorData = kBadReply;
          return;
        }
        for (const auto& e : body["entries"]) {
          std::optional<int> score = e.is_object() ? IntMember(e, "score") : std::nullopt;
          // Both members are required, so an entry with a score of 3000000000, which does not fit
          // an int, is left out while the others keep their order.
          if (!score || !e.contains("memberId") || !e["memberId"].is_string()) continue;
          reply.entries.push_back(ScoreEntry{e["memberId"].get<std::string>(), *score});
        }
      });
}

// The key goes into the path and is escaped there; the member and the score go into the JSON body.
void HttpGameBackend::SubmitScore(std::string memberId, int score, std::string key, LifeToken owner,
                                  BackendDone<BackendReply> done) {
  std::string body = Dump(nlohmann::json{{"memberId", memberId}, {"score", score}});
  Send<BackendReply>(
      JsonRequest("POST", "/v1/leaderboards/" + Escape(key) + "/scores", std::move(body)),
      std::move(owner), std::move(done), {});
}

}  // namespace platform
