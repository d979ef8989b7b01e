#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "online/Leaderboard.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"
#include "run/GameManager.h"
#include "run/ScoreManager.h"
#include "scenes/SceneHarness.h"

extern char** environ;

using namespace platform;
using namespace quorvel;

namespace {

// One quorvel-backend process of this build, on a free loopback port, with its database in a
// folder of its own. Stopped (by its process id) when the test ends.
class BackendProcess {
 public:
  explicit BackendProcess(const std::filesystem::path& folder) {
    const std::filesystem::path binary = QUORVEL_BACKEND_BINARY;
    std::filesystem::create_directories(folder);
    const std::string db = (folder / "backend.sqlite3").string();
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string log = (folder / "service.log").string();  // one line per request
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string bin = binary.string();
    const char* argv[] = {bin.c_str(),  "--listen", "127.0.0.1:0",
                          "--database", db.c_str(), "--pbkdf2-iterations",
                          "1000",       nullptr};
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // "quorvel-backend listening on http://127.0.0.1:PORT"
    FILE* in = fdopen(out[0], "r");
    out_ = in;  // kept open: the service may write more
    char line[256];
    while (pid_ > 0 && in && std::fgets(line, sizeof line, in)) {
      std::string text(line);
      const auto at = text.find("http://");
      if (at != std::string::npos) {
        url_ = text.substr(at);
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
        break;
      }
    }
  }
  ~BackendProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (out_) std::fclose(out_);
  }
  [[nodiscard]] const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string url_;
};

constexpr const char* kEmail = "ace@pilots.test";
constexpr const char* kPassword = "two installations, one pilot";

// Two installations of the game (two data folders, played one after the other in this process)
// against one service process, through the real "MainGame" scene and its buttons.
class TwoInstallationsTest : public scenetest::SceneHarness {
 public:
  TwoInstallationsTest() : SceneHarness("two-installations"), service_(dir / "service") {
    Log::SetEcho(false);
  }
  ~TwoInstallationsTest() override {
    GameBackend::Reset();
    Log::SetEcho(true);
  }

  // Switches to an installation's own data folder and starts its game.
  void StartInstallation(const std::string& name) {
    engine.LoadEmptyScene("Between");
    GameBackend::Reset();
    Preferences::Close();
    const std::filesystem::path folder = dir / name;
    DataDirectory::Set(folder);
    Preferences::Open(folder);
    GameBackend::Install(std::make_unique<HttpGameBackend>(service_.url()));
    Load();
  }
  bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step(1);
    }
    return true;
  }
  // Taps a field, types into it and ends the edit with Enter, as a player does.
  void Type(const std::string& field, const std::string& text) {
    Tap(field);
    scene().System<EventSystem>().TextInput(text);
    scene().System<EventSystem>().PressEditKey(EditKey::Enter);
    Step(1);
  }
  SaveManager& Profile() { return *scene().FindObjectsOfType<SaveManager>().front(); }
  Leaderboard& Board() { return *Leaderboard::Instance.get(); }
  // Refreshes the board from the panel and waits until it shows again.
  void RefreshBoard() {
    // The board's own guest session has opened and the board was shown once.
    ASSERT_TRUE(WaitFor([&] { return Board().connectText->text == Leaderboard::kOnlineStatus; }));
    OpenPage("RANKS");
    Tap("Refresh Button");
    ASSERT_TRUE(WaitFor([&] { return Log::CountContaining("Score ") > refreshLines_; }));
    refreshLines_ = Log::CountContaining("Score ");
    ASSERT_TRUE(WaitFor([&] { return Board().updateText->text == Leaderboard::kUpdatedStatus; }));
  }
  // A run to game over with the given points and stars: three rocks dropped onto the ship.
  void PlayRun(int points, int stars) {
    OpenPage("PLAY");
    Tap("Start Button");
    StepSeconds(1);
    ScoreManager::Instance->UpdateScore(points);
    for (int i = 0; i < stars; ++i) ScoreManager::Instance->StarsPerRound();  // star pick-ups
    for (int death = 0; death < 3; ++death) {
      RamShip();
      StepSeconds(8.5);  // hidden 4 s, then 4 s of flicker
    }
    ASSERT_EQ(GameManager::Instance->GetGameState(), GameManager::GameState::GameOver);
    Tap("Menu Button");
    StepSeconds(1.5);  // back to the menu: "MainGame" reloads from the save file
  }
  std::string Rows() {
    std::string rows;
    for (auto& name : Board().names) rows += name->text + " ";
    return rows;
  }

  BackendProcess service_;
  int refreshLines_ = 0;
};

TEST_F(TwoInstallationsTest, AnAccountMadeOnOneIsRestoredOnTheOtherAndBothAreOnTheBoard) {
  ASSERT_FALSE(service_.url().empty()) << "quorvel-backend did not start";

  // The first installation: a run to a high score, then an account that takes the save to the
  // cloud, and the score to the board.
  StartInstallation("first");
  PlayRun(4321, 7);
  const int highScore = Profile().highScore;
  ASSERT_GT(highScore, 4321);
  EXPECT_EQ(Profile().stars, 7);
  OpenPage("ACCOUNT");
  Tap("Account Button");
  Type("Create Name Field", "Ace");
  Type("Create Email Field", kEmail);
  Type("Create Password Field", kPassword);
  Tap("Verify Button");
  ASSERT_TRUE(WaitFor([&] { return Profile().saveId != 0; }));
  Tap("Cloud Save Button");  // the same file once more, now with the id in it
  ASSERT_TRUE(WaitFor([] { return Log::Count("File was updated!") == 1; }));
  Tap("Set Up Back Button");
  RefreshBoard();
  EXPECT_NE(Rows().find("Ace"), std::string::npos) << Rows();

  // The second installation: a guest pilot of its own on the board, then the restore.
  StartInstallation("second");
  OpenPage("RANKS");
  Type("Name Input Field", "Bee");
  Profile().NewHighScore(250);
  RefreshBoard();
  OpenPage("ACCOUNT");
  Tap("Account Button");
  Tap("Pick Log In Button");
  Type("Log In Email Field", kEmail);
  Type("Log In Password Field", kPassword);
  Tap("Restore Button");
  ASSERT_TRUE(WaitFor([&] { return Profile().highScore == highScore; }));
  EXPECT_EQ(Profile().stars, 7);
  EXPECT_EQ(Profile().id, "Ace");
  StepSeconds(2.5);  // the hand-over brings the menu back
  ASSERT_NE(Find("Start Button"), nullptr);
  // The name panel shows the restored pilot.
  EXPECT_EQ(Find("Name Input Field")->GetComponent<InputField>()->text(), "Ace");
  EXPECT_EQ(Find("High Score Text")->GetComponent<Text>()->text, std::to_string(highScore));
  // The high score survives a save and a reload of the scene.
  Profile().ManualSave();
  Load();
  EXPECT_EQ(Profile().highScore, highScore);
  EXPECT_EQ(Profile().stars, 7);

  RefreshBoard();
  EXPECT_NE(Rows().find("Ace"), std::string::npos) << Rows();
  EXPECT_NE(Rows().find("Bee"), std::string::npos) << Rows();
  EXPECT_EQ(Board().myName->text, "Ace");
  EXPECT_EQ(Board().myScore->text, std::to_string(highScore));

  // No address or password in the save files or our log.
  for (const char* install : {"first", "second"}) {
    std::ifstream in(dir / install / "Quorvel.Dummies");
    std::string file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(file.find(kEmail), std::string::npos) << install;
    EXPECT_EQ(file.find(kPassword), std::string::npos) << install;
  }
  for (const auto& e : Log::Entries()) {
    EXPECT_EQ(e.text.find(kEmail), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(kPassword), std::string::npos) << e.text;
  }
}

}  // namespace
