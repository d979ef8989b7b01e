#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quorvel {

class SaveManager;

// The create-account screen: name, e-mail and password go into the profile (saved at once), and
// the verify button signs up, logs in with a session and uploads the save file as the account's
// player file, whose id the profile keeps. Each backend reply lands in a later frame.
class LogIn : public platform::Component {
 public:
  static constexpr std::string_view kFileUpdatedLog = "File was updated!";
  static constexpr std::string_view kLeaderboardLoadedLog = "Leaderboard loaded :D";

  platform::Ref<SaveManager> save;
  std::string fileName;
  std::string gameName;
  bool isPublic = false;
  bool rememberMe = true;
  platform::Ref<platform::Text> zelkText;
  std::string userFound;
  std::vector<platform::Ref<platform::GameObject>> canvases;
  std::vector<platform::Ref<platform::CanvasGroup>> canvasGroup;
  platform::Ref<platform::InputField> inputNameField;
  platform::Ref<platform::InputField> inputEmailField;
  platform::Ref<platform::InputField> inputPasswordField;

  void SetName();
  void SetEmail();
  void SetPassword();
  // Sign-up, then log-in, then the upload.
  void UserVerification();
  // Uploads the save file as a new player file of the account.
  void UploadSave();
  // Replaces the uploaded player file's content with the save file as it is now.
  void OverrideData();
  void LoadLeaderBoard();

 private:
  void CreateSession();
};

}  // namespace quorvel
