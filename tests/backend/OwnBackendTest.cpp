// The game's own backend as a child process of the game: the real quorvel-backend program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/OwnBackend.h"
#include "platform/backend/GameBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDir.h"

extern char** environ;

namespace backend_test {
namespace {

using namespace platform;
using quorvel::OwnBackend;

// Set for a run of this program that plays the game killed in the middle of its run.
constexpr const char* kGameRoleVariable = "QUORVEL_TEST_KILLED_GAME_DATA";
constexpr auto kPatience = std::chrono::seconds(15);

bool Alive(pid_t pid) {
  return kill(pid, 0) == 0;
}

// Waits for a process to be gone (reaping it when it is a child of ours).
bool Gone(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid || (!Alive(pid) && errno == ESRCH)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class OwnBackendTest : public ::testing::Test {
 protected:
  OwnBackendTest() {
    DataDirectory::Set(data.path());
    engine.LoadEmptyScene("OwnBackend");
  }
  ~OwnBackendTest() override {
    GameBackend::Reset();
    engine.Shutdown();
    DataDirectory::Set({});
  }

  // A guest session asked at once, and its reply.
  BackendReply GuestSignIn() {
    std::optional<BackendReply> reply;
    GameBackend::Current().GuestSession("guest-0123456789abcdef", LifeToken(life),
                                        [&](const BackendReply& r) { reply = r; });
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!reply && std::chrono::steady_clock::now() < until) {
      engine.Tick(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(reply) << "no reply";
    return reply.value_or(BackendReply{});
  }

  storage_test::TempDir data;
  Engine engine;
  std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

TEST_F(OwnBackendTest, TheGamesFirstRequestReachesItsOwnBackendWhichEndsWithTheGame) {
  pid_t pid = -1;
  {
    OwnBackend own = OwnBackend::Connect("", data.path(), QUORVEL_BACKEND_BINARY);
    pid = own.pid();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(own.inProcess());
    // Asked before the child can have announced its address.
    BackendReply reply = GuestSignIn();
    EXPECT_TRUE(reply.success) << reply.errorData.value_or("");
    EXPECT_TRUE(std::filesystem::exists(data / "backend.sqlite3"));
    EXPECT_GE(Log::CountContaining("Backend: POST /v1/guest 200"), 1) << "its log joins ours";
    EXPECT_TRUE(Alive(pid));
    GameBackend::Reset();
  }
  EXPECT_FALSE(Alive(pid)) << "stopped and waited for";
}

TEST_F(OwnBackendTest, WithoutTheProgramTheServiceRunsInsideTheGame) {
  OwnBackend own = OwnBackend::Connect("", data.path(), data / "no-such-program");
  EXPECT_TRUE(own.inProcess());
  EXPECT_EQ(own.pid(), -1);
  EXPECT_EQ(Log::CountContaining("the game's own backend runs inside the game"), 1);
  EXPECT_TRUE(GuestSignIn().success);
  GameBackend::Reset();  // the client and its connections go before the service, as in the game
}

TEST_F(OwnBackendTest, ABackendThatEndsBeforeItIsReadyFailsTheWaitingRequests) {
  // A program that ends at once, as a backend that cannot open its database does.
  OwnBackend own = OwnBackend::Connect("", data.path(), "/bin/false");
  EXPECT_GT(own.pid(), 0);
  BackendReply reply = GuestSignIn();
  EXPECT_FALSE(reply.success);
  EXPECT_EQ(reply.errorData, GameBackend::kNoBackend);
  EXPECT_EQ(Log::CountContaining("The game's own backend did not start"), 1);
}

// The game's part in the test below: starts its own backend, makes sure it answers, tells its
// process id and waits to be killed.
TEST_F(OwnBackendTest, KilledGameRole) {
  const char* folder = std::getenv(kGameRoleVariable);
  if (!folder) GTEST_SKIP() << "run by the test below";
  OwnBackend own = OwnBackend::Connect("", folder, QUORVEL_BACKEND_BINARY);
  if (!GuestSignIn().success) std::_Exit(3);
  std::printf("backend pid %d\n", own.pid());
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(60));
  std::_Exit(4);
}

TEST_F(OwnBackendTest, TheBackendEndsWhenTheGameIsKilled) {
  // The orphaned backend becomes this process's child, to be seen ending and reaped.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kGameRoleVariable) + "=" + (data / "game").string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=OwnBackendTest.KilledGameRole";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t game = -1;
  ASSERT_EQ(posix_spawn(&game, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  std::string text;
  pid_t backend = -1;
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (backend < 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    const auto at = text.find("backend pid ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos)
      backend = std::atoi(text.c_str() + at + 12);
  }
  close(out[0]);
  ASSERT_GT(backend, 0) << text;
  EXPECT_TRUE(Alive(backend));
  kill(game, SIGKILL);
  int status = 0;
  waitpid(game, &status, 0);
  const bool gone = Gone(backend);
  EXPECT_TRUE(gone) << "the backend outlived the game";
  if (!gone) {
    kill(backend, SIGKILL);
    Gone(backend);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace backend_test
