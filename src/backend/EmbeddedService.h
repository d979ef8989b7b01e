#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backend/Service.h"

namespace backend {

// The backend a game starts for itself when no shared one is configured: the same service on a
// free loopback port, with its SQLite database and mail outbox in the game's data folder.
class EmbeddedService {
 public:
  static constexpr const char* kDatabaseName = "backend.sqlite3";
  static constexpr const char* kOutboxName = "outbox";
  static constexpr int kThreads = 4;

  // Throws std::runtime_error when the database cannot be opened or no port is free.
  static std::unique_ptr<EmbeddedService> Start(const std::filesystem::path& dataDir,
                                                Service::LogSink log,
                                                int iterations = Crypto::kDefaultIterations);
  [[nodiscard]] std::string url() const { return service_->baseUrl(); }
  [[nodiscard]] Service& service() { return *service_; }

 private:
  std::unique_ptr<Service> service_;
};

}  // namespace backend
