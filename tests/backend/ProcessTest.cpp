// quorvel-backend as a program: several processes on one PostgreSQL, and its exit codes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "backend/ServiceHarness.h"

// POSIX has programs declare this themselves; it is handed to posix_spawn so the child runs with
// the test's own environment.
extern char** environ;

namespace backend_test {
namespace {

using Json = nlohmann::json;

// One quorvel-backend process; stopped with SIGTERM when it goes.
class BackendProcess {
 public:
  // Takes the arguments by value because the binary's path is put in front of them. posix_spawn
  // wants a null-terminated array of writable C strings, and argv points into the strings of args,
  // which live until the constructor returns.
  explicit BackendProcess(std::vector<std::string> args) {
    // Done before any pointer is taken: inserting at the front moves the strings and would leave
    // earlier pointers stale.
    args.insert(args.begin(), QUORVEL_BACKEND_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, which is where Url() reads the
    // announcement from; standard error stays shared with the test run.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // posix_spawn reports failure through its return value, not errno, and argv[0] is used as a
    // path without a search through PATH.
    int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's copy of the write end is closed by now. If it stayed open, a read here would
    // never report end of file after the child ended.
    out_ = out[0];
    if (rc != 0) throw std::runtime_error("cannot start quorvel-backend");
  }
  ~BackendProcess() {
    // kill() with -1 would signal every process the user may signal, and the id of a process
    // already waited for may belong to another one, so both are ruled out first.
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGTERM);
      // Gives the process up to 20 seconds to shut down and collects its status, so that no zombie
      // is left behind.
      Wait(20);
    }
    ::close(out_);
  }

  // The address it announces, empty when it ends or says nothing for `seconds`.
  std::string Url(int seconds = 30) {
    // Collects across reads, since the announcement can arrive in pieces.
    std::string text;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{out_, POLLIN, 0};
      // Waits in slices of 100 ms so that the deadline is checked again even when nothing is
      // printed.
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      ssize_t n = ::read(out_, buf, sizeof buf);
      // Zero means end of file: nobody holds the write end any more, so no announcement can
      // follow.
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
      auto at = text.find("listening on ");
      auto end = text.find('\n', at);
      if (at != std::string::npos && end != std::string::npos)
        return text.substr(at + 13, end - at - 13);
    }
    return {};
  }
  // The exit status, -1 when it is still running after `seconds`.
  int Wait(int seconds) {
    // Twenty rounds of 50 ms make a second, so Wait(30) looks up to 600 times.
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      // The system hands out an exit status once. After a call that returned it, another Wait()
      // finds no child and ends with -1.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        // A death by signal is mapped above 128, as shells do: SIGTERM (15) gives 143. A crash
        // therefore cannot pass for one of the program's own small exit codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(50000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  // Set once the status has been collected; from then on pid_ must not be signalled.
  bool exited_ = false;
};

// Sends one request through a client of its own. A status of 0 means that no HTTP answer came, and
// the result is then null; a body that is not JSON gives a discarded value instead of an
// exception. Any method but "GET" is sent as a POST, and a GET ignores the body.
Json Call(const std::string& url, const std::string& method, const std::string& path,
          const std::string& body, const std::string& session, int* status) {
  httplib::Client c(url);
  c.set_connection_timeout(5, 0);
  c.set_read_timeout(15, 0);
  httplib::Headers h;
  if (!session.empty()) h.emplace("Authorization", "Bearer " + session);
  auto r =
      method == "GET" ? c.Get(path.c_str(), h) : c.Post(path.c_str(), h, body, "application/json");
  *status = r ? r->status : 0;
  return r ? Json::parse(r->body, nullptr, false) : Json();
}

TEST(ProcessTest, TwoProcessesOnOnePostgresServeOnePlayer) {
  // Both processes get this one database and one outbox, so whatever one of them knows about the
  // other's players has to come from there. Port 0 lets the system pick a different free port for
  // each.
  std::string db = "pg:" + PgCluster::Get().CreateDatabase();
  storage_test::TempDir dir;
  std::vector<std::string> common = {"--database", db,           "--pbkdf2-iterations",
                                     "1000",       "--outbox",   (dir / "outbox").string(),
                                     "--listen",   "127.0.0.1:0"};
  // Both are started before either address is awaited, so their start-ups on the new database may
  // overlap.
  BackendProcess a(common), b(common);
  std::string ua = a.Url(), ub = b.Url();
  ASSERT_FALSE(ua.empty());
  ASSERT_FALSE(ub.empty());
  ASSERT_NE(ua, ub);
  int st = 0;
  Call(ua, "POST", "/v1/signup", R"({"email":"ada@example.org","password":"password1"})", "", &st);
  EXPECT_EQ(st, 201);
  Json login = Call(ub, "POST", "/v1/login",
                    R"({"email":"ada@example.org","password":"password1"})", "", &st);
  ASSERT_EQ(st, 200) << "an account made on one process logs in on the other";
  std::string session = login.value("session", "");

  httplib::Client upload(ub);
  auto up = upload.Post("/v1/files?name=n&purpose=p",
                        httplib::Headers{{"Authorization", "Bearer " + session}}, "save bytes",
                        "application/octet-stream");
  ASSERT_TRUE(up);
  int id = Json::parse(up->body)["id"].get<int>();
  Json got = Call(ua, "GET", "/v1/files/" + std::to_string(id), "", session, &st);
  ASSERT_EQ(st, 200) << "the session of one process holds on the other";
  std::string link = got["url"].get<std::string>();
  // The link carries the address of the process that made it. Cutting it at "/v1/" lets the same
  // path and signature be sent to the other process.
  std::string path = link.substr(link.find("/v1/"));
  // No session goes with this request; the signature in the link has to be enough.
  httplib::Client fetch(ub);
  auto content = fetch.Get(path.c_str());
  ASSERT_TRUE(content);
  EXPECT_EQ(content->body, "save bytes") << "a link signed by one process is good on the other";

  Call(ua, "POST", "/v1/leaderboards/77/scores", R"({"memberId":"Ada","score":10})", session, &st);
  EXPECT_EQ(st, 200);
  // The guest is a second player, who then tries to post under the member id that Ada's post on
  // the other process has taken.
  std::string guest =
      Call(ub, "POST", "/v1/guest", R"({"guestId":"guest-0123456789abcdef"})", "", &st)
          .value("session", "");
  Call(ub, "POST", "/v1/leaderboards/77/scores", R"({"memberId":"Ada","score":99})", guest, &st);
  EXPECT_EQ(st, 403) << "the member id is bound across processes";
  Json board = Call(ub, "GET", "/v1/leaderboards/77/scores?count=10", "", guest, &st);
  // Comparing the whole list shows that the refused 99 neither replaced the 10 nor added a second
  // entry.
  EXPECT_EQ(board["entries"], Json::parse(R"([{"memberId":"Ada","score":10}])"));
}

TEST(ProcessTest, BadOptionsAndUnreachableDatabasesExitWithTwo) {
  storage_test::TempDir dir;
  // The first rows fail on the options themselves. The last two are well-formed but name a
  // database that cannot be opened; connect_timeout=2 keeps the PostgreSQL attempt well inside the
  // 30 seconds allowed below.
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"},
      {"--listen", "nowhere"},
      {"--pbkdf2-iterations", "0"},
      {"--public-url", "ftp://x"},
      {"--database"},
      {"--database", "postgresql://127.0.0.1:1/none?connect_timeout=2", "--listen", "127.0.0.1:0"},
      {"--database", (dir / "missing-folder" / "db.sqlite3").string(), "--listen", "127.0.0.1:0"},
  };
  for (const auto& args : cases) {
    BackendProcess p(args);
    // A process that keeps running gives -1 and one killed by a signal more than 128, so 2 can
    // only be an exit of the program's own.
    EXPECT_EQ(p.Wait(30), 2) << args.front() << (args.size() > 1 ? " " + args[1] : "");
  }
}

}  // namespace
}  // namespace backend_test
