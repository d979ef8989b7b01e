#include "backend/EmbeddedService.h"

namespace backend {

std::unique_ptr<EmbeddedService> EmbeddedService::Start(const std::filesystem::path& dataDir,
                                                        Service::LogSink log, int iterations) {
  std::error_code ec;
  // A failure is not reported here; an unusable folder shows when the database is opened below.
  std::filesystem::create_directories(dataDir, ec);
  ServiceOptions options;
  options.host = "127.0.0.1";
  // Port 0 lets the system pick a free one.
  options.port = 0;
  options.database = (dataDir / kDatabaseName).string();
  options.mail.outbox = dataDir / kOutboxName;
  options.threads = kThreads;
  options.iterations = iterations;
  auto embedded = std::unique_ptr<EmbeddedService>(new EmbeddedService());
  embedded->service_ =
      std::make_unique<Service>(options, OpenStore(options.database, 1), std::move(log));
  embedded->service_->Start();
  return embedded;
}

}  // namespace backend
