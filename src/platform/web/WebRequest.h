#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One HTTP GET of a player file's download URL, run off the main thread. Only URLs of the
// configured game backend are fetched (GameBackend::ServesUrl); the body is capped at 256 KiB
// and must be UTF-8 text. The outcome shows on the main thread in a later frame than the
// request: a routine waits with `while (!request->isDone()) co_await NextFrame{};`. The worker
// never touches the engine, so a request may outlive its scene or engine; dropping the last
// reference abandons it and its result is thrown away. Main thread only.
class WebRequest {
 public:
  static constexpr size_t kMaxBodyBytes = 256 * 1024;

  [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);

  // Takes the outcome when the worker has one and a frame has begun since the request.
  [[nodiscard]] bool isDone() const;
  // True when the server answered 200 with a body within the cap that is valid UTF-8.
  [[nodiscard]] bool succeeded() const { return succeeded_; }
  // The response body as text (empty unless succeeded()).
  [[nodiscard]] const std::string& text() const { return text_; }
  // Why the request failed, for the log; empty on success.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::string& url() const { return url_; }

  explicit WebRequest(std::string url);
  ~WebRequest();

 private:
  struct Outcome;  // filled by the worker, taken on the main thread
  void Finish(bool succeeded, std::string text, std::string error) const;

  std::string url_;
  std::shared_ptr<Outcome> outcome_;
  std::uint64_t askedFrame_ = 0;
  mutable bool done_ = false;
  mutable bool succeeded_ = false;
  mutable std::string text_;
  mutable std::string error_;
};

}  // namespace platform
