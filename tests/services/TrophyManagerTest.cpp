/*
 * Tests the trophy facade against two kinds of client: a recording one, which shows what was asked
 * and in which order, and the local one, which keeps real achievement states and draws an overlay.
 * A test installs its client first, then calls Build and steps the engine, because sign-in starts
 * on the first frame and the answers arrive on the next. The installed client, the data directory
 * and the log are shared by the whole process, so the fixture puts them back after each test.
 */
#include "services/TrophyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/gameservices/GameServices.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AchievementIds.h"
#include "services/RecordingServices.h"
#include "support/EngineFixture.h"

using platform::GameServices;
using platform::Log;
using platform::LogLevel;
using quorvel::AchievementIds;
using quorvel::TrophyManager;
using services_test::RecordingServices;

namespace {

class TrophyManagerTest : public testsupport::EngineFixture {
 protected:
  TrophyManagerTest() {
    Log::SetEcho(false);
    platform::DataDirectory::Set(dir.path());
  }
  void TearDown() override {
    // The base class tears down first, while the client and the data directory are still set, and
    // only then are they reset.
    EngineFixture::TearDown();
    GameServices::Reset();
    platform::DataDirectory::Set({});
    Log::SetEcho(true);
  }
  RecordingServices& Install(bool succeed) {
    auto client = std::make_unique<RecordingServices>(succeed);
    // The reference is taken before ownership moves to GameServices; use it only while this client
    // is the installed one.
    RecordingServices& ref = *client;
    GameServices::Install(std::move(client));
    return ref;
  }
  TrophyManager& Build() {
    scene->BeginBuild();
    auto& trophies = scene->CreateObject("Trophies").AddComponent<TrophyManager>();
    scene->EndBuild();
    return trophies;
  }
  storage_test::TempDir dir;
};

TEST_F(TrophyManagerTest, SignsInOnTheFirstFrameAndLogsTheLineWhateverTheOutcome) {
  for (bool succeed : {true, false}) {
    SCOPED_TRACE(succeed ? "sign-in succeeds" : "sign-in fails");
    // Each pass gets a new scene and an empty log, so the calls and log lines counted below belong
    // to that pass alone.
    scene = &engine.LoadEmptyScene("Test");
    Log::Clear();
    RecordingServices& services = Install(succeed);
    Build();
    EXPECT_TRUE(services.calls.empty()) << "nothing before the first frame";
    Step();
    // Both requests go out in the same frame, in this order, before either has been answered.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"Authenticate", "AuthenticateLocalUser"}));
    EXPECT_EQ(&GameServices::Active(), &services);
    // This frame delivers the two answers. Together they must give exactly one log line, also when
    // both report failure.
    Step();
    EXPECT_EQ(Log::Count(LogLevel::Info, TrophyManager::kSignedInLog), 1);
  }
}

TEST_F(TrophyManagerTest, EveryReportIsSentAsItComesSignedInOrNot) {
  RecordingServices& services = Install(true);
  TrophyManager& trophies = Build();
  Step();  // sign-in asked for, its answers not yet delivered
  for (int i = 0; i < 3; ++i)
    trophies.UnlockTrophy(std::string(AchievementIds::achievement_memento));
  // Three equal reports in a row are all passed on: the facade neither drops duplicates nor waits
  // for sign-in.
  ASSERT_EQ(services.ReportsOf(AchievementIds::achievement_memento), 3);
  for (const auto& r : services.reports) EXPECT_EQ(r.progress, 100.0);
  trophies.GetTrophies();
  EXPECT_EQ(services.calls.back(), "ShowAchievementsUI");
}

TEST_F(TrophyManagerTest, ACallWithNoFacadeIsAbsorbed) {
  RecordingServices& services = Install(true);
  // No facade has been built yet, so the call has no object to run on and must not reach the
  // client.
  TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                               std::string(AchievementIds::achievement_finally));
  EXPECT_TRUE(services.reports.empty());
  TrophyManager& trophies = Build();
  EXPECT_EQ(TrophyManager::Instance.get(), &trophies);
  platform::Destroy(trophies.gameObject());
  // A frame runs between the destruction and the check, after which Instance must read as empty.
  Step();
  EXPECT_FALSE(TrophyManager::Instance);
  TrophyManager::Instance.Call(&TrophyManager::GetTrophies);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

TEST_F(TrophyManagerTest, LocalServicesListAllTwentyTwoAchievements) {
  // No recording client is installed in this test, so the calls end up at the local services.
  TrophyManager& trophies = Build();
  Step(2);
  trophies.UnlockTrophy(std::string(AchievementIds::achievement_tie));
  platform::LocalGameServices* local = GameServices::Local();
  ASSERT_NE(local, nullptr);
  std::vector<platform::LocalGameServices::AchievementState> all = local->Achievements();
  ASSERT_EQ(all.size(), 22u);
  std::set<std::string> ids;
  for (const auto& a : all) {
    EXPECT_EQ(a.id.size(), 18u) << a.title;
    ids.insert(a.id);
    // Compares each state with the one identifier that was reported, so a second unlocked
    // achievement fails as surely as a missing one.
    EXPECT_EQ(a.unlocked(), a.id == AchievementIds::achievement_tie) << a.title;
  }
  EXPECT_EQ(ids.size(), 22u) << "identifiers are unique";
  EXPECT_EQ(all[0].title, "Yellow neon");
  EXPECT_EQ(all[9].title, "A few seconds is all you need");

  trophies.GetTrophies();
  ASSERT_TRUE(local->overlayVisible());
  EXPECT_EQ(Log::CountContaining("Achievements: 1 of 22 unlocked"), 1);
  platform::GameObject* overlay = local->overlay();
  platform::Transform* panel = overlay->transform().Find("Panel");
  ASSERT_TRUE(panel);
  platform::Transform* title = panel->Find("Title");
  platform::Transform* list = panel->Find("List");
  ASSERT_TRUE(title && list);
  EXPECT_EQ(title->gameObject().GetComponent<platform::Text>()->text,
            "Achievements: 1 of 22 unlocked");
  const std::string& lines = list->gameObject().GetComponent<platform::Text>()->text;
  // Twenty-two lines have 21 line breaks between them, so the list must not end with one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 21);
  // The line for the achievement reported above carries the mark; another, never reported, stays
  // empty.
  EXPECT_NE(lines.find("[x] Twin-wing skin"), std::string::npos);
  EXPECT_NE(lines.find("[ ] Third boss down"), std::string::npos);

  platform::Transform* close = panel->Find("Close");
  ASSERT_TRUE(close);
  close->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  // Closing hides the overlay at once, but its object is looked for only after another frame has
  // run.
  EXPECT_FALSE(local->overlayVisible());
  Step();
  EXPECT_EQ(scene->Find(platform::LocalGameServices::kOverlayName), nullptr);
}

}  // namespace
