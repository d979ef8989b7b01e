/*
 * Takes the place of a game-services client in tests: calls are noted by name in the order they
 * come, progress reports are also kept with their values, and answers are posted to the engine's
 * main thread, not given inside the call. One flag, fixed at construction, decides the outcome of
 * every answer.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gameservices/GameServicesClient.h"

namespace services_test {

// A game-services client that writes down every call and answers in the next frame, with
// success or failure as the test asks.
class RecordingServices : public platform::GameServicesClient {
 public:
  struct Report {
    std::string id;
    double progress;
  };

  explicit RecordingServices(bool succeed = true) : succeed_(succeed) {}

  void Authenticate(platform::LifeToken owner,
                    std::function<void(platform::SignInStatus)> done) override {
    calls.push_back("Authenticate");
    auto status = succeed_ ? platform::SignInStatus::Success : platform::SignInStatus::Failed;
    Later(std::move(owner), [done, status] { done(status); });
  }
  void AuthenticateLocalUser(platform::LifeToken owner, std::function<void(bool)> done) override {
    calls.push_back("AuthenticateLocalUser");
    Later(std::move(owner), [done, ok = succeed_] { done(ok); });
  }
  void ReportProgress(std::string_view id, double progress, platform::LifeToken owner,
                      std::function<void(bool)> done) override {
    calls.push_back("ReportProgress");
    reports.push_back({std::string(id), progress});
    // The callback may be empty here, and then nothing is posted; the two sign-in calls post
    // without this check and need a callable.
    if (done) Later(std::move(owner), [done, ok = succeed_] { done(ok); });
  }
  void ShowAchievementsUI() override { calls.push_back("ShowAchievementsUI"); }

  [[nodiscard]] int ReportsOf(std::string_view id) const {
    int n = 0;
    // Counts repeated reports of the same identifier separately, whatever their progress.
    for (const auto& r : reports) n += r.id == id ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<Report> reports;

 private:
  static void Later(platform::LifeToken owner, std::function<void()> fn) {
    // Needs a current engine, and the answer arrives only once that engine runs on, so a test has
    // to step after the call.
    platform::Engine::Current().mainThread().Post(std::move(owner), std::move(fn));
  }
  bool succeed_;
};

}  // namespace services_test
