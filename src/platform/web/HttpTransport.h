#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Worker.h"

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

// HTTP requests over libcurl's multi interface on the game's worker (the one multi handle that
// every transport shares): nothing here blocks the caller. Each request has a connect time-out
// and a whole-request time-out and a cap on the response body; a request that misses one fails
// with a readable error. `done` runs on the worker; callers hand the outcome to the main thread
// themselves. Destroying the transport abandons what is in flight (its `done` never runs) and
// waits for a `done` that is running.
class HttpTransport {
 public:
  struct Limits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = 1024 * 1024;
    bool keepAlive = true;    // false: every connection closes after its request
    long maxConnections = 8;  // per host, for every transport; more requests wait their turn
  };

  explicit HttpTransport(Limits limits, Worker& worker = Worker::Shared());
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
  void Begin(std::unique_ptr<Transfer> t);  // on the worker
  void End(Transfer* t, int curlCode);      // on the worker

  Limits limits_;
  std::atomic<int> inFlight_{0};
  void* share_ = nullptr;        // CURLSH: this transport's connections; worker only
  std::set<Transfer*> running_;  // worker only; owned
  Worker::Lane lane_;            // last: it goes first, while the rest still stands
};

}  // namespace platform
