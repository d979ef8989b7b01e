#pragma once

#include <string>

namespace backend_test {

// A throwaway PostgreSQL cluster for the tests of this process: initdb in a temporary folder
// (as the postgres user when the tests run as root), served on a Unix socket in that folder
// only, so nothing listens on the network. Started on first use, stopped and removed at exit.
class PgCluster {
 public:
  // The cluster, started if need be; throws std::runtime_error when it cannot start.
  static PgCluster& Get();
  // A fresh, empty database; its libpq connection string.
  std::string CreateDatabase();
  [[nodiscard]] const std::string& socketDir() const { return dir_; }
  ~PgCluster();

 private:
  PgCluster();
  std::string Admin() const;
  std::string dir_;
  int next_ = 0;
};

// Runs a command line through the shell; its exit status.
int Shell(const std::string& command);

}  // namespace backend_test
