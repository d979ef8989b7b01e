#pragma once

#include <string>
#include <vector>

#include "backend/Service.h"

namespace backend {

// The options of quorvel-backend.
class CommandLine {
 public:
  static constexpr const char* kSmtpPasswordVariable = "QUORVEL_BACKEND_SMTP_PASSWORD";
  static constexpr int kBadUsage = 2;  // the exit code for a bad option or an unusable database

  // Fills `options` from the arguments (without the program name). False with `error` set for
  // an unknown option, a missing or bad value; `help` is set for --help.
  static bool Parse(const std::vector<std::string>& args, ServiceOptions& options, bool& help,
                    std::string& error);
  [[nodiscard]] static std::string Usage();
  // The outbox folder when none was given: "outbox" beside a SQLite database, else in the
  // working folder.
  [[nodiscard]] static std::string DefaultOutbox(const std::string& database);
};

}  // namespace backend
