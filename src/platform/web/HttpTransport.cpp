#include "platform/web/HttpTransport.h"

#include <curl/curl.h>

#include <map>

namespace platform {
namespace {

constexpr int kPollMs = 200;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpTransport::Transfer {
  HttpRequest request;
  std::function<void(HttpResult)> done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overflow = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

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

HttpTransport::HttpTransport(Limits limits) : limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS,
                    limits_.maxConnections);
  worker_ = std::thread([this] { Loop(); });
}

HttpTransport::~HttpTransport() {
  stopping_ = true;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Submit(HttpRequest request, std::function<void(HttpResult)> done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  ++inFlight_;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(t));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Loop() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  while (!stopping_) {
    std::vector<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& t : fresh) {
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
      for (const auto& h : t->request.headers)
        t->headers = curl_slist_append(t->headers, h.c_str());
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
      curl_multi_add_handle(multi, e);
      running.emplace(e, std::move(t));
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      running.erase(it);
      curl_multi_remove_handle(multi, t->easy);
      HttpResult result;
      if (msg->data.result == CURLE_OK) {
        result.transferred = true;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(t->body);
      } else if (t->overflow) {
        result.error = "the response is larger than " + std::to_string(t->cap) + " bytes";
      } else {
        result.error = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
      }
      try {
        if (t->done) t->done(std::move(result));
      } catch (...) {
        // A broken completion must not take the worker down with it.
      }
      --inFlight_;
    }
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace platform
