#include "platform/web/WebRequest.h"

#include "platform/backend/GameBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8Check.h"
#include "platform/web/HttpTransport.h"

namespace platform {
namespace {

constexpr const char* kNotBackendUrl = "refused to fetch a URL outside the game backend";

HttpTransport& Transport() {
  static HttpTransport transport([] {
    HttpTransport::Limits limits;
    limits.maxBodyBytes = WebRequest::kMaxBodyBytes;
    limits.keepAlive = false;  // downloads are rare and one-off
    return limits;
  }());
  return transport;
}

}  // namespace

void WebRequest::Finish(bool succeeded, std::string text, std::string error) {
  done_ = true;
  succeeded_ = succeeded;
  text_ = succeeded ? std::move(text) : std::string();
  error_ = std::move(error);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto request = std::make_shared<WebRequest>(url);
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    request->Finish(false, {}, "no engine to complete the request");
    return request;
  }
  MainThreadQueue* queue = &engine->mainThread();
  std::weak_ptr<WebRequest> weak = request;
  LifeToken life(request->life());
  if (!GameBackend::Current().ServesUrl(url)) {
    queue->Post(life, [weak] {
      if (auto r = weak.lock()) r->Finish(false, {}, kNotBackendUrl);
    });
    return request;
  }
  HttpRequest http;
  http.url = std::move(url);
  Transport().Submit(std::move(http), [queue, weak, life](HttpResult result) {
    bool ok = false;
    std::string error;
    if (!result.transferred) {
      error = result.error;
    } else if (result.status != 200) {
      error = "HTTP " + std::to_string(result.status);
    } else if (!IsUtf8(result.body)) {
      error = "the download is not UTF-8 text";
    } else {
      ok = true;
    }
    queue->Post(life, [weak, ok, body = std::move(result.body), error]() mutable {
      if (auto r = weak.lock()) r->Finish(ok, std::move(body), std::move(error));
    });
  });
  return request;
}

}  // namespace platform
