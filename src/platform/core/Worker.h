#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// The game's one background thread. It runs jobs one at a time, in the order they were posted,
// and between jobs it waits for network traffic (the HTTP transfers of the whole game share its
// libcurl multi handle) and for the file descriptors it watches. The thread starts with the
// first job or watch, so a program that never needs it never has it.
//
// Keep jobs short: transfers advance only between them. Work that takes long goes in as many
// small jobs.
class Worker {
 public:
  using Job = std::function<void()>;

  // The game's worker. It stops at exit, once the statics built after it are gone, and is never
  // destroyed, so later owners find it stopped.
  static Worker& Shared();

  Worker();
  // Stops and joins the thread; jobs not yet run are dropped. Every lane and transfer must be
  // gone by then.
  ~Worker();
  // Stops and joins the thread (once): jobs not yet run are dropped and later posts refused.
  void Stop();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // The jobs of one owner. Destroying a lane drops its jobs that have not started and waits for
  // the one that is running, so a job may use its owner freely. The jobs of a prompt lane (short
  // ones that others wait on, such as starting a transfer) go ahead of every waiting job of the
  // other lanes.
  enum class Priority { Normal, Prompt };
  class Lane {
   public:
    explicit Lane(Worker& worker = Shared(), Priority priority = Priority::Normal);
    ~Lane();
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // Thread safe. False (the job dropped) when the worker has stopped: the caller may then do
    // the job itself, as the thread is over.
    bool Post(Job job);
    // Blocks until every job posted before has run. On the worker itself it returns at once.
    void Wait();
    // Drops the jobs that have not started and waits for the one that is running.
    void Drop();
    [[nodiscard]] Worker& worker() const { return worker_; }

   private:
    Worker& worker_;
    std::uint64_t id_;
    bool prompt_;
  };

  // Runs `readable` on the worker whenever `fd` can be read or has hung up, until it returns
  // false or Unwatch. Thread safe. Returns the watch's id.
  std::uint64_t Watch(int fd, std::function<bool()> readable);
  // Ends a watch; waits for its callback if it is running (except on the worker itself).
  void Unwatch(std::uint64_t id);

  // The shared libcurl multi handle (a CURLM*). Use it on the worker only: in jobs and in
  // completions. An easy handle added to it must carry a Transfer* as CURLOPT_PRIVATE; its
  // Finished runs on the worker when the transfer ends (the handle still in the multi).
  [[nodiscard]] void* curlMulti() const { return multi_; }
  class Transfer {
   public:
    virtual ~Transfer() = default;
    virtual void Finished(int curlCode) = 0;
  };

  [[nodiscard]] bool onWorker() const { return std::this_thread::get_id() == workerId_.load(); }

 private:
  struct Queued {
    std::uint64_t lane;
    bool prompt;
    Job job;
  };
  struct Watched {
    int fd;
    std::function<bool()> readable;
  };

  bool Push(std::uint64_t lane, bool prompt, Job job);
  void Drop(std::uint64_t lane);
  void WaitFor(std::uint64_t lane);
  void StartLocked();
  void Loop();
  void Wake();
  void ReadTransfers();

  void* multi_ = nullptr;  // CURLM
  std::mutex mutex_;
  std::condition_variable idle_;  // a job or watch callback ended
  std::deque<Queued> queue_;
  std::map<std::uint64_t, Watched> watches_;
  std::uint64_t nextId_ = 1;
  std::uint64_t running_ = 0;  // the lane or watch whose code runs now
  bool stopping_ = false;
  bool stopped_ = false;  // the thread is over
  std::thread thread_;
  std::atomic<std::thread::id> workerId_{};
};

}  // namespace platform
