/*
 * Fetches text in two halves that meet in a mutex-guarded Outcome. Get vets the URL and submits it
 * to one shared transport, whose completion writes the verdict there on the worker. On the main
 * thread, isDone moves that verdict into the request's own fields, so the accessors show nothing
 * of it until isDone has been polled.
 */
#include "platform/web/WebRequest.h"

#include <mutex>

#include "platform/backend/GameBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8Check.h"
#include "platform/web/HttpTransport.h"

namespace platform {
namespace {

constexpr const char* kNotBackendUrl = "refused to fetch a URL outside the game backend";

HttpTransport& Transport() {
  // Built by the first Get that passes both checks, then shared by later ones.
  static HttpTransport transport([] {
    HttpTransport::Limits limits;
    limits.maxBodyBytes = WebRequest::kMaxBodyBytes;
    limits.keepAlive = false;  // downloads are rare and one-off
    return limits;
  }());
  return transport;
}

}  // namespace

struct WebRequest::Outcome {
  std::mutex mutex;
  bool ready = false;
  bool ok = false;
  std::string body;
  std::string error;

  void Set(bool succeeded, std::string text, std::string why) {
    std::lock_guard lock(mutex);
    ready = true;
    ok = succeeded;
    body = std::move(text);
    error = std::move(why);
  }
};

WebRequest::WebRequest(std::string url)
    : url_(std::move(url)),
      outcome_(std::make_shared<Outcome>()),
      askedFrame_(Time::frameCount()) {}

WebRequest::~WebRequest() = default;

void WebRequest::Finish(bool succeeded, std::string text, std::string error) const {
  done_ = true;
  succeeded_ = succeeded;
  text_ = succeeded ? std::move(text) : std::string();
  error_ = std::move(error);
}

bool WebRequest::isDone() const {
  // A finished request answers without locking. An outcome that is ready early still waits: asked
  // in frame 10, it can show from frame 11.
  if (done_ || Time::frameCount() <= askedFrame_) return done_;
  std::lock_guard lock(outcome_->mutex);
  // The strings are moved out, so this take can happen once; done_ keeps later calls from reaching
  // it.
  if (outcome_->ready) Finish(outcome_->ok, std::move(outcome_->body), std::move(outcome_->error));
  return done_;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto request = std::make_shared<WebRequest>(url);
  if (!Engine::TryCurrent()) {
    // Sets done_ directly, so isDone is true at once; the URL refusal below goes through the
    // outcome and shows a frame later.
    request->Finish(false, {}, "no engine to complete the request");
    return request;
  }
  if (!GameBackend::Current().ServesUrl(url)) {
    request->outcome_->Set(false, {}, kNotBackendUrl);
    return request;
  }
  HttpRequest http;
  http.url = std::move(url);
  // The worker holds the outcome only; the request itself may be gone by the time it lands.
  Transport().Submit(std::move(http), [outcome = request->outcome_](HttpResult result) {
    // The status counts only once a response has arrived. Redirects are not followed by the
    // transport, so a 302 ends here as "HTTP 302".
    if (!result.transferred)
      outcome->Set(false, {}, result.error);
    else if (result.status != 200)
      outcome->Set(false, {}, "HTTP " + std::to_string(result.status));
    else if (!IsUtf8(result.body))
      outcome->Set(false, {}, "the download is not UTF-8 text");
    else
      outcome->Set(true, std::move(result.body), {});
  });
  return request;
}

}  // namespace platform
