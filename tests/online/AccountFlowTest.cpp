#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "online/GuestSaveUploader.h"
#include "online/LogIn.h"
#include "online/OnlineAccount.h"
#include "online/PasswordReset.h"
#include "online/ServiceFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

using online_test::Slurp;
using online_test::Spit;

using platform::CanvasGroup;
using platform::GameBackend;
using platform::InputField;
using platform::Log;
using platform::LogLevel;
using quorvel::GameData;
using quorvel::GuestSaveUploader;
using quorvel::LogIn;
using quorvel::PasswordReset;

constexpr const char* kEmail = "ace@pilots.test";
constexpr const char* kPassword = "correct horse battery";

// The create-account screen on the real service.
class AccountFlowTest : public online_test::ServiceFixture {
 public:
  void BuildScreen() {
    scene->BeginBuild();
    BuildGame(*scene);
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Set Up");
    auto field = [&](const char* name) {
      return &platform::UiFactory::CreateInputField(*scene, name, &canvas.transform(), {400, 60},
                                                    "");
    };
    login = &scene->CreateObject("Account").AddComponent<LogIn>();
    login->save = profile;
    login->fileName = std::string(quorvel::DataPersistenceManager::kSaveFileName);
    login->gameName = "Quorvel Save";
    login->zelkText =
        &platform::UiFactory::CreateText(*scene, "Zelk", &canvas.transform(), {800, 100}, "start");
    login->userFound = "found";
    screen = &scene->CreateObject("Create Canvas", &canvas.transform());
    login->canvases = {screen};
    group = &screen->AddComponent<CanvasGroup>();
    login->canvasGroup = {group};
    login->inputNameField = field("Name");
    login->inputEmailField = field("Email");
    login->inputPasswordField = field("Password");
    resetter = &scene->CreateObject("Reset").AddComponent<PasswordReset>();
    resetter->zelkText = login->zelkText;
    resetter->inputPasswordField = field("Reset Email");
    scene->EndBuild();
    Step();
  }
  void Enter(const char* name, const char* email, const char* password) {
    login->inputNameField->SetText(name);
    login->SetName();
    login->inputEmailField->SetText(email);
    login->SetEmail();
    login->inputPasswordField->SetText(password);
    login->SetPassword();
  }
  std::filesystem::path Outbox() const { return dir / "outbox"; }
  int MailCount() const {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(Outbox(), ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  }

  LogIn* login = nullptr;
  PasswordReset* resetter = nullptr;
  platform::GameObject* screen = nullptr;
  CanvasGroup* group = nullptr;
};

TEST_F(AccountFlowTest, SignUpLogInAndUploadThenTheFileIdReachesTheNextSave) {
  BuildScreen();
  Enter("Ace", kEmail, kPassword);
  EXPECT_EQ(FileRecord()->_id, "Ace") << "each entry saves at once";
  login->UserVerification();
  ASSERT_TRUE(WaitFor([&] { return profile->saveId != 0; }));
  EXPECT_EQ(login->zelkText->text, "found");
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(FileRecord()->_saveId, 0) << "only in memory until the next save";
  profile->ManualSave();
  EXPECT_EQ(FileRecord()->_saveId, profile->saveId);
  // The address and the password are kept, but only in the credential store.
  EXPECT_EQ(platform::CredentialStore::Get(quorvel::SaveManager::kEmailCredentialKey), kEmail);
  EXPECT_EQ(platform::CredentialStore::Get(quorvel::SaveManager::kPasswordCredentialKey),
            kPassword);

  // The uploaded file is the save file's bytes; replacing it logs its line.
  login->OverrideData();
  ASSERT_TRUE(WaitFor([] { return Log::Count(LogIn::kFileUpdatedLog) == 1; }));
  login->LoadLeaderBoard();
  ASSERT_TRUE(WaitFor([] { return Log::Count(LogIn::kLeaderboardLoadedLog) == 1; }));

  // Nothing secret in our log, the service's log or the save file.
  const std::string file = Slurp(SaveFile());
  for (const char* secret : {kEmail, kPassword}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    EXPECT_EQ(serviceLog().find(secret), std::string::npos) << secret;
    for (const auto& e : Log::Entries()) EXPECT_EQ(e.text.find(secret), std::string::npos);
  }
}

// Each way the sequence can stop: what is logged and whether the screen is locked.
TEST_F(AccountFlowTest, EachFailureStopsWithItsLineAndItsLock) {
  BuildScreen();
  // A refused sign-up (too short a password): nothing changes, nothing is logged.
  Enter("Bo", "bo@pilots.test", "short");
  Log::Clear();
  login->UserVerification();
  Settle();
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(login->zelkText->text, "start");
  EXPECT_EQ(Log::Count(quorvel::OnlineAccount::kLogInError), 0);
  EXPECT_EQ(Log::Count(quorvel::OnlineAccount::kSessionError), 0);

  // The log-in reads the profile when the sign-up's reply comes: a password changed meanwhile
  // fails the log-in part. The screen stays locked.
  Enter("Bo", "bo@pilots.test", kPassword);
  login->UserVerification();
  profile->SetPassword("not the password");
  ASSERT_TRUE(WaitFor([] { return Log::Count(quorvel::OnlineAccount::kLogInError) == 1; }));
  EXPECT_FALSE(group->interactable);
  EXPECT_EQ(Log::Count(quorvel::OnlineAccount::kSessionError), 0);
  EXPECT_EQ(profile->saveId, 0);

  // No save file at the upload: nothing is uploaded.
  Enter("Bo", "bo@pilots.test", kPassword);
  std::filesystem::remove(SaveFile());
  login->UserVerification();
  ASSERT_TRUE(WaitFor([] { return Log::Count(quorvel::OnlineAccount::kUnreadableSaveLog) == 1; }));
  Settle();
  EXPECT_EQ(profile->saveId, 0);
  EXPECT_TRUE(screen->activeSelf());
}

TEST_F(AccountFlowTest, ResetMailTextsShowTheFieldAsItIsWhenTheReplyComes) {
  BuildScreen();
  InputField& field = *resetter->inputPasswordField;
  field.SetText(kEmail);
  resetter->ResetPassword();
  field.SetText("edited@pilots.test");
  ASSERT_TRUE(WaitFor([&] { return resetter->zelkText->text != "start"; }));
  EXPECT_EQ(resetter->zelkText->text, std::string(PasswordReset::kSentText) + "edited@pilots.test");

  field.SetText("not an address");
  resetter->ResetPassword();
  ASSERT_TRUE(
      WaitFor([&] { return resetter->zelkText->text == std::string(PasswordReset::kFailedText); }));
}

// The guest upload at each load: a named player cancels, a first start has no file, a nameless
// player uploads under "save", and a refused upload logs the service's reason.
TEST_F(AccountFlowTest, GuestUploadItsOutcomes) {
  struct Case {
    const char* name;
    bool writeSave;
    std::size_t padding;  // bytes added to the save file
    std::string expectLine;
  };
  const std::string path =
      (data / std::string(quorvel::DataPersistenceManager::kSaveFileName)).string();
  const Case cases[] = {
      {"Ace", true, 0, std::string(GuestSaveUploader::kCancelLog)},
      {"", false, 0, std::string(GuestSaveUploader::kNotFoundLog) + path},
      {"", true, 0, std::string(GuestSaveUploader::kUploadedLog)},
      {"", true, 300 * 1024, std::string(GuestSaveUploader::kUploadFailedLog)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectLine);
    std::filesystem::remove(SaveFile());
    if (c.writeSave) {
      GameData record;
      record._id = c.name;
      WriteRecord(record);
      if (c.padding) Spit(SaveFile(), Slurp(SaveFile()) + std::string(c.padding, ' '));
    }
    Log::Clear();
    scene = &engine.LoadEmptyScene("Test");
    scene->BeginBuild();
    BuildGame(*scene);
    auto& uploader = scene->CreateObject("Uploader").AddComponent<GuestSaveUploader>();
    uploader.save = profile;
    uploader.fileName = std::string(quorvel::DataPersistenceManager::kSaveFileName);
    scene->EndBuild();
    ASSERT_TRUE(WaitFor([&] { return Log::CountContaining(c.expectLine) > 0; }));
    if (c.expectLine == GuestSaveUploader::kUploadedLog) {
      EXPECT_NE(profile->saveId, 0);
      EXPECT_EQ(uploader.filePurpose, "save");
      EXPECT_EQ(Log::Count(std::string(GuestSaveUploader::kUploadedLog) +
                           std::to_string(profile->saveId)),
                1);
    } else {
      EXPECT_EQ(profile->saveId, 0);
    }
  }
}

// A reload of the scene while requests are out: their replies find nothing to write to and
// are dropped, and nothing of the old scene reaches the new one's profile or save file.
TEST_F(AccountFlowTest, RepliesAfterAReloadAreDropped) {
  BuildScreen();
  Enter("Ace", kEmail, kPassword);
  login->UserVerification();
  resetter->inputPasswordField->SetText(kEmail);
  resetter->ResetPassword();
  const std::string file = Slurp(SaveFile());
  Log::Clear();
  scene = &engine.LoadEmptyScene("Test");
  StartGame();
  Settle(std::chrono::milliseconds(600));
  EXPECT_EQ(profile->saveId, 0);
  EXPECT_EQ(Slurp(SaveFile()), file);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(Log::Count(quorvel::OnlineAccount::kLogInError), 0);
}

}  // namespace
