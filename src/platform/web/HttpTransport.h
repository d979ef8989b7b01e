#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
};

struct HttpResult {
  bool transferred = false;  // a response arrived (whatever its status)
  long status = 0;
  std::string body;
  std::string error;  // why no response arrived
};

// HTTP requests on one worker thread over libcurl's multi interface: nothing here blocks the
// caller. Each request has a connect time-out and a whole-request time-out and a cap on the
// response body; a request that misses one fails with a readable error. `done` runs on the
// worker thread; callers hand the outcome to the main thread themselves. Destroying the
// transport abandons what is in flight (its `done` never runs) and joins the worker.
class HttpTransport {
 public:
  struct Limits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = 1024 * 1024;
    bool keepAlive = true;    // false: every connection closes after its request
    long maxConnections = 8;  // per host; more requests wait their turn in the transport
  };

  explicit HttpTransport(Limits limits);
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Thread safe.
  void Submit(HttpRequest request, std::function<void(HttpResult)> done);
  [[nodiscard]] const Limits& limits() const { return limits_; }
  // Requests submitted and not yet completed.
  [[nodiscard]] int inFlight() const { return inFlight_.load(); }

 private:
  struct Transfer;
  void Loop();

  Limits limits_;
  void* multi_ = nullptr;  // CURLM
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> inFlight_{0};
  std::thread worker_;
};

}  // namespace platform
