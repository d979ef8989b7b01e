/*
 * Runs a private PostgreSQL server for the test process by calling its command line tools through
 * the shell. The first Get() creates the folder, the cluster and the server, and CreateDatabase()
 * then hands out new databases on it. They are not dropped singly but go with the folder at exit.
 */
#include "backend/PgCluster.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>
#include <stdexcept>

namespace backend_test {
namespace {

constexpr const char* kBin = "/usr/lib/postgresql/15/bin/";
constexpr int kPort = 5432;  // only names the socket file; no TCP listener

// The command run as the cluster's owner.
std::string AsOwner(const std::string& command) {
  // PostgreSQL's tools refuse to run as root.
  if (::geteuid() == 0) return "runuser -u postgres -- " + command;
  return command;
}

}  // namespace

int Shell(const std::string& command) {
  int rc = std::system(command.c_str());
  // A command ended by a signal gives -1, so comparing with 0 catches that too.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

PgCluster& PgCluster::Get() {
  // If the constructor throws, the static stays unset and the next call tries again.
  static std::unique_ptr<PgCluster> cluster(new PgCluster());
  return *cluster;
}

PgCluster::PgCluster() {
  std::string pattern = "/tmp/quorvel-pg-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // mkdtemp() makes the folder accessible to its creator alone.
  if (::geteuid() == 0 && Shell("chown postgres " + dir_) != 0)
    throw std::runtime_error("cannot hand the cluster folder to the postgres user");
  std::string data = dir_ + "/data";
  if (Shell(AsOwner(std::string(kBin) + "initdb -D " + data +
                    " -A trust -U postgres -E UTF8 --no-sync >" + dir_ + "/initdb.log 2>&1")) != 0)
    throw std::runtime_error("initdb failed, see " + dir_ + "/initdb.log");
  std::string options = "-c listen_addresses='' -k " + dir_ + " -p " + std::to_string(kPort) +
                        " -c fsync=off -c synchronous_commit=off -c max_connections=200";
  // -w waits until the server accepts connections, for at most 60 s.
  if (Shell(AsOwner(std::string(kBin) + "pg_ctl -D " + data + " -o \"" + options + "\" -l " + dir_ +
                    "/server.log -w -t 60 start >/dev/null")) != 0)
    throw std::runtime_error("the PostgreSQL server did not start, see " + dir_ + "/server.log");
}

PgCluster::~PgCluster() {
  Shell(AsOwner(std::string(kBin) + "pg_ctl -D " + dir_ +
                "/data -m immediate -w stop >/dev/null 2>&1"));
  std::error_code ec;
  // The error_code form does not throw for file system errors, which matters in a destructor.
  std::filesystem::remove_all(dir_, ec);
}

std::string PgCluster::Admin() const {
  return "host=" + dir_ + " port=" + std::to_string(kPort) + " user=postgres dbname=postgres";
}

std::string PgCluster::CreateDatabase() {
  std::string name = "quorvel_" + std::to_string(::getpid()) + "_" + std::to_string(++next_);
  pqxx::connection admin(Admin());
  // CREATE DATABASE cannot run inside a transaction block.
  pqxx::nontransaction w(admin);
  w.exec("CREATE DATABASE " + w.quote_name(name));
  return "host=" + dir_ + " port=" + std::to_string(kPort) + " user=postgres dbname=" + name;
}

}  // namespace backend_test
