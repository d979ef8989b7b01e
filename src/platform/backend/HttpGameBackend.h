#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/GameBackend.h"
#include "platform/web/HttpTransport.h"

namespace platform {

class MainThreadQueue;
struct HttpResult;

// The game backend client over HTTP/JSON (libcurl multi on a worker thread). Replies are parsed
// on the worker and handed to the engine's main-thread queue. It holds the current session:
// the last one opened; a remember-me log-in keeps its session in the credential store, and a
// new client starts with that session. The engine must outlive the client.
class HttpGameBackend final : public GameBackend {
 public:
  static constexpr const char* kSessionCredential = "backend.session";
  static constexpr long kConnectTimeoutMs = 5000;
  static constexpr long kTotalTimeoutMs = 15000;

  // `baseUrl` is the service's address, e.g. "http://127.0.0.1:8080". Empty: the address comes
  // later, through AddressLater(); requests made until then wait in the client.
  explicit HttpGameBackend(std::string baseUrl, HttpTransport::Limits limits = DefaultLimits());
  ~HttpGameBackend() override;

  // Gives a waiting client its address (a URL), or the reason there is none (nullopt and the
  // error that every waiting and later request fails with). Thread safe, usable once, and
  // harmless after the client is gone.
  using AddressSetter = std::function<void(std::optional<std::string> url, std::string error)>;
  [[nodiscard]] AddressSetter AddressLater();

  [[nodiscard]] static HttpTransport::Limits DefaultLimits();

  void SignUp(std::string email, std::string password, LifeToken owner,
              BackendDone<BackendReply> done) override;
  void LogInWithSession(std::string email, std::string password, bool rememberMe, LifeToken owner,
                        BackendDone<LogInReply> done) override;
  using GameBackend::GuestSession;
  void GuestSession(std::string guestId, LifeToken owner, BackendDone<BackendReply> done) override;
  void RequestPasswordReset(std::string email, LifeToken owner,
                            BackendDone<BackendReply> done) override;
  void UploadPlayerFile(std::string bytes, std::string fileName, std::string filePurpose,
                        bool isPublic, LifeToken owner, BackendDone<UploadFileReply> done) override;
  void UpdatePlayerFile(int fileId, std::string localPath, LifeToken owner,
                        BackendDone<BackendReply> done) override;
  void ListPlayerFiles(LifeToken owner, BackendDone<ListFilesReply> done) override;
  void GetPlayerFile(int fileId, LifeToken owner, BackendDone<GetFileReply> done) override;
  void GetScoreList(std::string key, int count, LifeToken owner,
                    BackendDone<ScoreListReply> done) override;
  void SubmitScore(std::string memberId, int score, std::string key, LifeToken owner,
                   BackendDone<BackendReply> done) override;
  bool ServesUrl(const std::string& url) const override;

  // Empty while the address is not known.
  [[nodiscard]] std::string baseUrl() const;
  [[nodiscard]] bool hasSession() const { return !session_.empty(); }
  // Requests not answered yet, those waiting for the address included.
  [[nodiscard]] int inFlight() const;

 private:
  template <class Reply>
  using Parser = std::function<void(const HttpResult&, Reply&)>;

  // Sends the request; on the worker, `parse` fills the reply of a 2xx result; later, on the
  // main thread, `adopt` runs (while the client lives) and then `done` (while `owner` lives).
  template <class Reply>
  void Send(HttpRequest request, LifeToken owner, BackendDone<Reply> done, Parser<Reply> parse,
            std::function<void(const Reply&)> adopt = {});
  HttpRequest JsonRequest(const char* method, const std::string& path, std::string body) const;
  HttpRequest RawRequest(const char* method, const std::string& path, std::string body) const;

  // Sends a request whose URL is a path of the service, now or once the address is known.
  void Dispatch(HttpRequest request, std::function<void(HttpResult)> done);

  // The service's address, shared with whoever will learn it.
  struct Address {
    mutable std::mutex mutex;
    std::string url;  // without a trailing '/'
    std::optional<std::string> failure;
    std::vector<std::pair<HttpRequest, std::function<void(HttpResult)>>> waiting;
    HttpTransport* transport = nullptr;  // null once the client is gone
    [[nodiscard]] bool known() const { return !url.empty(); }
  };
  std::shared_ptr<Address> address_ = std::make_shared<Address>();
  std::string session_;          // main thread only
  bool accountSession_ = false;  // session_ is an account's, which a guest session leaves alone
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  HttpTransport transport_;
};

}  // namespace platform
