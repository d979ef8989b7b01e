/*
 * Checks how a worker shares its time between lanes of jobs and watched descriptors. The two lane
 * tests hold the first job on an atomic flag while others queue up behind it, which makes the
 * order of the rest certain. Results are read after Wait, once the jobs that write them are done.
 */
#include "platform/core/Worker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

TEST(WorkerTest, ALaneThatGoesDropsItsWaitingJobsAndWaitsForTheRunningOne) {
  Worker worker;
  std::mutex mutex;
  std::vector<std::string> ran;
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    ran.push_back(std::move(what));
  };
  std::atomic<bool> started{false}, release{false}, ended{false};
  // The lanes are declared after the state their jobs capture by reference, so they go before it
  // does. This one is on the heap so that the test can end it early.
  auto first = std::make_unique<Worker::Lane>(worker);
  Worker::Lane second(worker);
  first->Post([&] {
    started = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    note("first 1");
    ended = true;
  });
  second.Post([&] { note("second 1"); });
  first->Post([&] { note("first 2"); });
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  bool endedBeforeTheLaneWent = false;
  // Ending the lane blocks until its running job is over, and that job waits for release, which
  // this thread has yet to set; hence a second thread.
  std::thread owner([&] {
    first.reset();
    endedBeforeTheLaneWent = ended;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the owner waits in there
  release = true;
  owner.join();
  second.Wait();
  EXPECT_TRUE(endedBeforeTheLaneWent);
  EXPECT_EQ(ran, (std::vector<std::string>{"first 1", "second 1"}));
}

TEST(WorkerTest, PromptJobsGoAheadOfWaitingOnesInTheirOwnOrder) {
  Worker worker;
  Worker::Lane normal(worker), prompt(worker, Worker::Priority::Prompt);
  std::vector<std::string> ran;  // written by the worker only
  std::atomic<bool> started{false}, release{false};
  normal.Post([&] {
    started = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ran.push_back("running");
  });
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const char* name : {"normal 1", "normal 2"}) normal.Post([&, name] { ran.push_back(name); });
  for (const char* name : {"prompt 1", "prompt 2"}) prompt.Post([&, name] { ran.push_back(name); });
  release = true;
  // Enough for both lanes, since the prompt jobs run ahead of the normal ones.
  normal.Wait();
  EXPECT_EQ(ran,
            (std::vector<std::string>{"running", "prompt 1", "prompt 2", "normal 1", "normal 2"}));
}

TEST(WorkerTest, WatchedDescriptorsAreServedBetweenJobsUntilUnwatched) {
  Worker worker;
  Worker::Lane lane(worker);
  constexpr int kJobs = 100;
  std::atomic<int> jobsDone{0};
  // 100 jobs of at least 3 ms keep the queue busy for some 300 ms; the byte has to be read before
  // 25 are done.
  for (int i = 0; i < kJobs; ++i)
    lane.Post([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      ++jobsDone;
    });
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::atomic<int> reads{0}, jobsBeforeFirstRead{-1};
  const auto watch = worker.Watch(fds[0], [&] {
    char c;
    if (read(fds[0], &c, 1) == 1 && reads++ == 0) jobsBeforeFirstRead = jobsDone.load();
    return true;
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  while (reads == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_LT(jobsBeforeFirstRead, kJobs / 4) << "the queue of jobs held the descriptor back";

  worker.Unwatch(watch);
  ASSERT_EQ(write(fds[1], "y", 1), 1);
  // The remaining jobs give the worker many turns at which it could still serve the descriptor, so
  // a count of one shows that the watch is over.
  lane.Wait();
  EXPECT_EQ(jobsDone, kJobs);
  EXPECT_EQ(reads, 1) << "a watch ended is not served";
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
