#include "platform/web/HttpTransport.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace platform {

struct HttpTransport::Transfer final : Worker::Transfer {
  HttpTransport* owner = nullptr;
  HttpRequest request;
  std::function<void(HttpResult)> done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overflow = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() override {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  void Finished(int curlCode) override { owner->End(this, curlCode); }

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->cap) {
      t->overflow = true;
      return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

HttpTransport::HttpTransport(Limits limits, Worker& worker)
    : limits_(limits), lane_(worker, Worker::Priority::Prompt) {
  // Connections are this transport's own, as if it had a multi handle of its own: they close
  // when it goes, rather than staying in the worker's cache.
  share_ = curl_share_init();
  curl_share_setopt(static_cast<CURLSH*>(share_), CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  // The multi handle is the worker's to touch; its cap per host is the one every transport shares.
  lane_.Post([multi = worker.curlMulti(), cap = limits_.maxConnections] {
    curl_multi_setopt(static_cast<CURLM*>(multi), CURLMOPT_MAX_HOST_CONNECTIONS, cap);
  });
}

HttpTransport::~HttpTransport() {
  // Transfers that have not begun are dropped with the lane; the running ones leave the multi.
  auto* multi = static_cast<CURLM*>(lane_.worker().curlMulti());
  auto abandon = [this, multi] {
    for (Transfer* t : running_) {
      curl_multi_remove_handle(multi, t->easy);
      delete t;
    }
    running_.clear();
    curl_share_cleanup(static_cast<CURLSH*>(share_));  // closes the kept-alive connections
  };
  if (lane_.worker().onWorker() || !lane_.Post(abandon)) {
    abandon();
  } else {
    lane_.Wait();
  }
}

void HttpTransport::Submit(HttpRequest request, std::function<void(HttpResult)> done) {
  auto t = std::make_unique<Transfer>();
  t->owner = this;
  t->request = std::move(request);
  t->done = std::move(done);
  ++inFlight_;
  // A job must be copyable: it holds the transfer in a shared box until it begins.
  auto box = std::make_shared<std::unique_ptr<Transfer>>(std::move(t));
  if (!lane_.Post([this, box] { Begin(std::move(*box)); })) --inFlight_;
}

void HttpTransport::Begin(std::unique_ptr<Transfer> t) {
  t->easy = curl_easy_init();
  t->cap = limits_.maxBodyBytes;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
  curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->request.method.c_str());
  if (t->request.method != "GET") {
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t->request.body.size()));
  }
  for (const auto& h : t->request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
  // No "Expect: 100-continue" pause before bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, limits_.keepAlive ? 0L : 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<Worker::Transfer*>(t.get()));
  curl_easy_setopt(e, CURLOPT_SHARE, share_);
  curl_multi_add_handle(static_cast<CURLM*>(lane_.worker().curlMulti()), e);
  running_.insert(t.release());
}

void HttpTransport::End(Transfer* raw, int curlCode) {
  std::unique_ptr<Transfer> t(raw);
  running_.erase(raw);
  curl_multi_remove_handle(static_cast<CURLM*>(lane_.worker().curlMulti()), t->easy);
  const auto code = static_cast<CURLcode>(curlCode);
  HttpResult result;
  if (code == CURLE_OK) {
    result.transferred = true;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(t->body);
  } else if (t->overflow) {
    result.error = "the response is larger than " + std::to_string(t->cap) + " bytes";
  } else {
    result.error = t->error[0] ? t->error : curl_easy_strerror(code);
  }
  try {
    if (t->done) t->done(std::move(result));
  } catch (...) {
    // A broken completion must not take the worker down with it.
  }
  --inFlight_;
}

}  // namespace platform
