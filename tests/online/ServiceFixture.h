#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backend/Service.h"
#include "backend/SqliteStore.h"
#include "platform/backend/GameBackend.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/storage/CredentialStore.h"
#include "progress/ProgressFixture.h"

namespace online_test {

using storage_test::Slurp;
using storage_test::Spit;

// The real game backend in this process, on a loopback port with its own SQLite database and
// outbox, and the game's own client talking HTTP to it; plus the profile and save file of the
// progress fixture. Replies come over the network, so waits step frames until a condition holds
// (bounded in real time).
class ServiceFixture : public progress_test::ProgressFixture {
 public:
  static constexpr int kTestIterations = 1000;
  static constexpr auto kWaitLimit = std::chrono::seconds(10);

  ServiceFixture() {
    platform::Log::SetEcho(false);
    StartService();
    InstallClient(service->baseUrl());
  }
  void TearDown() override {
    ProgressFixture::TearDown();
    platform::GameBackend::Reset();
    if (service) service->Stop();
  }

  void StartService() {
    backend::ServiceOptions options;
    options.port = 0;
    options.database = (dir / "backend.sqlite3").string();
    options.iterations = kTestIterations;
    service = std::make_unique<backend::Service>(
        options, std::make_unique<backend::SqliteStore>(options.database),
        [this](const std::string& line) {
          std::lock_guard lock(logMutex_);
          serviceLog_ += line + "\n";
        });
    service->Start();
  }
  // A fresh client, as a new start of the game makes: it takes a remembered session, if any.
  static void InstallClient(const std::string& url) {
    platform::GameBackend::Install(std::make_unique<platform::HttpGameBackend>(url));
  }
  // What a second installation starts with: no session and a guest id of its own.
  static void ForgetInstallation() {
    platform::CredentialStore::Clear(platform::HttpGameBackend::kSessionCredential);
    platform::CredentialStore::Clear(kGuestIdCredential);
  }
  static constexpr const char* kGuestIdCredential = "backend.guestId";

  [[nodiscard]] std::string serviceLog() {
    std::lock_guard lock(logMutex_);
    return serviceLog_;
  }

  // Steps frames until `done` holds; false when the limit ran out first.
  bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }
  // Steps frames for a while of real time, for things that must NOT happen.
  void Settle(std::chrono::milliseconds span = std::chrono::milliseconds(300)) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
  }

  std::unique_ptr<backend::Service> service;

 private:
  std::mutex logMutex_;
  std::string serviceLog_;
};

}  // namespace online_test
