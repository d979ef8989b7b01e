#pragma once

#include <memory>
#include <string>

namespace platform {

// One HTTP GET of a player file's download URL, run off the main thread. Only URLs of the
// configured game backend are fetched (GameBackend::ServesUrl); the body is capped at 256 KiB
// and must be UTF-8 text. The outcome lands on the main thread in a later frame: a routine
// waits with `while (!request->isDone()) co_await NextFrame{};`. Dropping the last reference
// abandons the request; its result is thrown away.
class WebRequest {
 public:
  static constexpr size_t kMaxBodyBytes = 256 * 1024;

  [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);

  [[nodiscard]] bool isDone() const { return done_; }
  // True when the server answered 200 with a body within the cap that is valid UTF-8.
  [[nodiscard]] bool succeeded() const { return succeeded_; }
  // The response body as text (empty unless succeeded()).
  [[nodiscard]] const std::string& text() const { return text_; }
  // Why the request failed, for the log; empty on success.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::string& url() const { return url_; }

  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  // Marks the request done; called on the main thread by the transport.
  void Finish(bool succeeded, std::string text, std::string error);
  // The request's life, for completions posted to the main thread.
  [[nodiscard]] std::weak_ptr<const bool> life() const { return life_; }

 private:
  std::string url_;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  bool done_ = false;
  bool succeeded_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace platform
