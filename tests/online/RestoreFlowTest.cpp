/*
 * Drives the restore screen against a running service and checks what ends up in the save file and
 * the profile. MakeAccount fills the server and leaves a logged-out client, then BuildScreen
 * writes a local save and keeps its bytes in `before`, and Type and Restore play the user's part.
 * Restore waits for the answer and the downloads, so the checks after it can compare the file with
 * `before`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "online/LoadCloudData.h"
#include "online/OnlineAccount.h"
#include "online/ServiceFixture.h"
#include "online/SetUpManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

using online_test::Slurp;

using platform::BackendReply;
using platform::GameBackend;
using platform::Log;
using quorvel::GameData;
using quorvel::LoadCloudData;

constexpr const char* kEmail = "rey@pilots.test";
constexpr const char* kPassword = "a long enough secret";

// The restore screen of a second installation, on the real service. The account and its
// player files are made first through the client, as the first installation would.
class RestoreFlowTest : public online_test::ServiceFixture {
 public:
  // Makes the account and uploads the files, oldest first.
  void MakeAccount(const std::vector<std::string>& files, const std::string& email = kEmail) {
    bool done = false;
    GameBackend& b = GameBackend::Current();
    auto token = scene->CreateObject("Maker").AddComponent<platform::Component>().lifeToken();
    b.SignUp(email, kPassword, token, [&](const BackendReply& r) {
      ASSERT_TRUE(r.success);
      // Logging in waits for the sign-up's answer, because the account has to exist first. A
      // failed ASSERT only leaves the lambda: `done` stays false and the WaitFor below fails at
      // its time limit.
      b.LogInWithSession(email, kPassword, false, token, [&](const platform::LogInReply& l) {
        ASSERT_TRUE(l.success);
        done = true;
      });
    });
    ASSERT_TRUE(WaitFor([&] { return done; }));
    for (const std::string& bytes : files) {
      // Each upload is waited for before the next begins, so the order of `files` is the order of
      // arrival and the last one is the newest. Left true, the flag would end the next wait at
      // once.
      done = false;
      b.UploadPlayerFile(bytes, "Quorvel Save", "Quorvel.Dummies", false, token,
                         [&](const platform::UploadFileReply& r) {
                           ASSERT_TRUE(r.success);
                           done = true;
                         });
      ASSERT_TRUE(WaitFor([&] { return done; }));
    }
    // The second installation starts with a fresh client.
    ForgetInstallation();
    // The credentials are cleared before this, since a new client picks up a remembered session
    // when it is made.
    InstallClient(service->baseUrl());
  }
  static std::string Record(int highScore, int stars) {
    GameData d;
    d._id = "Rey";
    d.highScore = highScore;
    d.stars = stars;
    return d.ToJson();
  }

  // This installation's game: its own save, and the restore screen with the hand-over.
  void BuildScreen() {
    GameData local;
    local._id = "Local";
    local.highScore = 5;
    // Written before the game is built, so the profile starts from it; a test that expects no
    // change looks for this 5.
    WriteRecord(local);
    before = Slurp(SaveFile());
    scene->BeginBuild();
    BuildGame(*scene);
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Set Up");
    setupGroup = &canvas.gameObject().AddComponent<platform::CanvasGroup>();
    auto& keeper = scene->CreateObject("Account");
    setup = &keeper.AddComponent<quorvel::SetUpManager>();
    setup->setupCanvas = &canvas.gameObject();
    setup->canvasGroup = setupGroup;
    menu = &scene->CreateObject("Menu");
    setup->menuCanvas = menu;
    setup->menuGroup = &menu->AddComponent<platform::CanvasGroup>();
    menu->SetActive(false);
    restore = &keeper.AddComponent<LoadCloudData>();
    restore->setup = setup;
    restore->canvases = {setupGroup};
    // "start" is a marker that neither answer uses: Restore knows the reply has come when the text
    // is something else.
    restore->zelkText =
        &platform::UiFactory::CreateText(*scene, "Zelk", &canvas.transform(), {800, 100}, "start");
    restore->userFound = "found";
    restore->userNotFound = "not found";
    restore->inputEmailField =
        &platform::UiFactory::CreateInputField(*scene, "Email", &canvas.transform(), {400, 60}, "");
    restore->inputPasswordField = &platform::UiFactory::CreateInputField(
        *scene, "Password", &canvas.transform(), {400, 60}, "");
    scene->EndBuild();
    Step();
  }
  void Type(const char* email, const char* password) {
    restore->inputEmailField->SetText(email);
    restore->SetEmail();
    restore->inputPasswordField->SetText(password);
    restore->SetPassword();
  }
  // Presses restore and waits for the check's answer and every download.
  void Restore() {
    restore->LogIn();
    EXPECT_FALSE(setupGroup->interactable) << "locked in the same call";
    // The answer is awaited first, because the pending count can be 0 before it too and the second
    // wait alone could end early. The text has to read "start" on entry.
    ASSERT_TRUE(WaitFor([&] { return restore->zelkText->text != "start"; }));
    ASSERT_TRUE(WaitFor([&] { return restore->pendingFiles() == 0; }));
    Settle();
  }

  std::string before;
  platform::CanvasGroup* setupGroup = nullptr;
  quorvel::SetUpManager* setup = nullptr;
  platform::GameObject* menu = nullptr;
  LoadCloudData* restore = nullptr;
};

TEST_F(RestoreFlowTest, TheNewestOfTwoFilesIsKeptAndTheProfileTakesIt) {
  MakeAccount({Record(100, 1), Record(900, 9)});
  BuildScreen();
  Type(kEmail, kPassword);
  Restore();
  EXPECT_EQ(restore->zelkText->text, "found");
  ASSERT_TRUE(WaitFor([&] { return FileRecord()->highScore == 900; }));
  EXPECT_EQ(profile->highScore, 900) << "the profile is loaded from the restored file";
  EXPECT_EQ(profile->stars, 9);
  // A save now writes the restored profile, not the old one.
  profile->ManualSave();
  // Had the profile still held the local 5, the save would have written it over the 900.
  EXPECT_EQ(FileRecord()->highScore, 900);
  // The hand-over ran meanwhile: the menu is up two seconds later.
  StepSeconds(2.2);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(setupGroup->alpha, 0.0f);
}

// What the download brings decides whether the save file is touched at all.
TEST_F(RestoreFlowTest, ABadOrRefusedDownloadLeavesTheFileAsItWas) {
  struct Case {
    const char* email;
    std::string bytes;
    std::string logged;
  };
  // The first is valid JSON with text where a number belongs. The second needs its explicit
  // length, as a string built from the pointer alone would end at the zero byte, after two bytes.
  const Case cases[] = {
      {"record@pilots.test", "{\"highScore\": \"lots\"}",
       std::string(LoadCloudData::kSaveFailedLog) + std::string(LoadCloudData::kNotASaveRecord)},
      {"bytes@pilots.test", std::string("\xFF\xFE\x00\x01 bytes", 9), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    MakeAccount({c.bytes}, c.email);
    BuildScreen();
    Type(c.email, kPassword);
    Log::Clear();
    Restore();
    EXPECT_EQ(Slurp(SaveFile()), before);
    EXPECT_EQ(profile->highScore, 5);
    EXPECT_GE(Log::CountLevel(platform::LogLevel::Error), 1);
    if (!c.logged.empty()) {
      EXPECT_EQ(Log::Count(c.logged), 1);
    }
    for (const auto& e : Log::Entries())
      EXPECT_EQ(e.text.find("token"), std::string::npos) << "no download link in the log";
    // The next round builds its screen again, so it gets an empty scene; `scene` must follow, as
    // MakeAccount and BuildScreen create their objects through it.
    scene = &engine.LoadEmptyScene("Test");
  }
}

TEST_F(RestoreFlowTest, AWrongPasswordOrAnAccountWithoutFilesChangesNothing) {
  MakeAccount({});
  BuildScreen();
  Type(kEmail, "wrong password!");
  Restore();
  EXPECT_EQ(restore->zelkText->text, "not found");
  EXPECT_TRUE(setupGroup->interactable) << "unlocked for another try";
  // Longer than the two seconds a hand-over takes, so a menu still hidden means none was begun.
  StepSeconds(2.5);
  EXPECT_FALSE(menu->activeSelf()) << "no hand-over";

  // Restore waits for the text to change from "start"; with "not found" left in place it would not
  // wait for the second answer.
  restore->zelkText->text = "start";
  Type(kEmail, kPassword);
  Restore();
  EXPECT_EQ(restore->zelkText->text, "found");
  Settle();
  EXPECT_EQ(Slurp(SaveFile()), before);
}

}  // namespace
