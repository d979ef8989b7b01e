#include "platform/core/Worker.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// How long the worker sleeps with nothing to do; a post or a watched descriptor wakes it, and
// libcurl shortens the wait to its own time-outs.
constexpr int kIdleMs = 1000;

void CurlGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Worker& Worker::Shared() {
  // Stopped at exit, never freed: an owner that outlives the stop (a static destroyed later)
  // finds a worker that refuses jobs rather than a destroyed one.
  static Worker* worker = new Worker();
  static const struct Stopper {
    ~Stopper() { worker->Stop(); }
  } stopper;
  return *worker;
}

Worker::Worker() {
  CurlGlobalInit();
  multi_ = curl_multi_init();
}

Worker::~Worker() {
  Stop();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Worker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  stopped_ = true;
  idle_.notify_all();
}

void Worker::Wake() {
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void Worker::StartLocked() {
  if (thread_.joinable() || stopping_) return;
  thread_ = std::thread([this] {
    workerId_.store(std::this_thread::get_id());
    pthread_setname_np(pthread_self(), "worker");
    Loop();
  });
}

bool Worker::Push(std::uint64_t lane, bool prompt, Job job) {
  {
    std::unique_lock lock(mutex_);
    if (stopping_) {
      // Refused only once the thread is over, so the caller may do the job itself.
      if (!onWorker()) idle_.wait(lock, [&] { return stopped_; });
      return false;
    }
    // A prompt job goes behind the other prompt ones, ahead of the rest.
    const auto at = prompt ? std::find_if(queue_.begin(), queue_.end(),
                                          [](const Queued& q) { return !q.prompt; })
                           : queue_.end();
    queue_.insert(at, {lane, prompt, std::move(job)});
    StartLocked();
  }
  Wake();
  return true;
}

void Worker::Drop(std::uint64_t lane) {
  std::vector<Job> dropped;  // destroyed after the lock: a job's captures may post or wait
  {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->lane == lane) {
        dropped.push_back(std::move(it->job));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Worker::WaitFor(std::uint64_t lane) {
  if (onWorker()) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] {
    if (running_ == lane) return false;
    // A stopped worker runs nothing more: what is still queued is dropped with it.
    return stopping_ || std::none_of(queue_.begin(), queue_.end(),
                                     [&](const Queued& q) { return q.lane == lane; });
  });
}

std::uint64_t Worker::Watch(int fd, std::function<bool()> readable) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    watches_.emplace(id, Watched{fd, std::move(readable)});
    StartLocked();
  }
  Wake();
  return id;
}

void Worker::Unwatch(std::uint64_t id) {
  std::function<bool()> dropped;
  std::unique_lock lock(mutex_);
  if (auto it = watches_.find(id); it != watches_.end()) {
    dropped = std::move(it->second.readable);
    watches_.erase(it);
  }
  if (!onWorker()) idle_.wait(lock, [&] { return running_ != id; });
  lock.unlock();
}

void Worker::ReadTransfers() {
  auto* multi = static_cast<CURLM*>(multi_);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
    const int code = msg->data.result;
    // Finished may remove the handle, which ends `msg`: nothing of it is read after.
    if (owner) reinterpret_cast<Transfer*>(owner)->Finished(code);
  }
}

void Worker::Loop() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<curl_waitfd> fds;
  std::vector<std::uint64_t> ids;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!queue_.empty()) {
      Queued next = std::move(queue_.front());
      queue_.pop_front();
      running_ = next.lane;
      lock.unlock();
      try {
        next.job();
      } catch (...) {
        // A failed job must not take the worker, and every other owner's work, down with it.
      }
      next.job = nullptr;
      lock.lock();
      running_ = 0;
      idle_.notify_all();
    }
    const bool more = !queue_.empty();
    fds.clear();
    ids.clear();
    for (const auto& [id, watched] : watches_) {
      fds.push_back({watched.fd, CURL_WAIT_POLLIN, 0});
      ids.push_back(id);
    }
    lock.unlock();
    // Transfers move on between any two jobs, so a long series of jobs never starves them.
    int active = 0;
    curl_multi_perform(multi, &active);
    ReadTransfers();
    curl_multi_poll(multi, fds.data(), static_cast<unsigned>(fds.size()), more ? 0 : kIdleMs,
                    nullptr);
    lock.lock();
    for (std::size_t i = 0; i < fds.size() && !stopping_; ++i) {
      if (fds[i].revents == 0) continue;
      auto it = watches_.find(ids[i]);
      if (it == watches_.end()) continue;
      running_ = ids[i];
      std::function<bool()> readable = it->second.readable;
      lock.unlock();
      bool keep = false;
      try {
        keep = readable();
      } catch (...) {
      }
      readable = nullptr;
      lock.lock();
      running_ = 0;
      if (!keep) watches_.erase(ids[i]);
      idle_.notify_all();
    }
  }
}

Worker::Lane::Lane(Worker& worker, Priority priority)
    : worker_(worker), prompt_(priority == Priority::Prompt) {
  std::lock_guard lock(worker_.mutex_);
  id_ = worker_.nextId_++;
}

Worker::Lane::~Lane() {
  Drop();
}

void Worker::Lane::Drop() {
  worker_.Drop(id_);
  worker_.WaitFor(id_);
}

bool Worker::Lane::Post(Job job) {
  return worker_.Push(id_, prompt_, std::move(job));
}

void Worker::Lane::Wait() {
  worker_.WaitFor(id_);
}

}  // namespace platform
