#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quorvel {

class SetUpManager;

// The log-in screen that restores a saved game from an account: checks the typed e-mail and
// password with a sign-up, hands over to the menu, logs in, lists the account's player files and
// downloads them. A download is written over the save file only when it reads as a save record,
// atomically, and only when no newer file of the list has been written already; once the last
// download is in, the persistence manager loads the file, so the profile in memory is the
// restored one and no later save writes the old profile over it. The typed e-mail and password
// stay in this component and are never saved.
class LoadCloudData : public platform::Component {
 public:
  static constexpr std::string_view kSaveFailedLog = "Failed to save file: ";
  static constexpr std::string_view kNotASaveRecord = "the download is not a save record";

  platform::Ref<SetUpManager> setup;
  bool rememberMe = false;
  int id = 0;
  std::vector<platform::Ref<platform::CanvasGroup>> canvases;
  platform::Ref<platform::Text> zelkText;
  std::string userFound;
  std::string userNotFound;
  platform::Ref<platform::InputField> inputEmailField;
  platform::Ref<platform::InputField> inputPasswordField;
  // Raised once the restored file is in the profile, for the screens that show the profile.
  platform::Event<> onRestored;

  void SetEmail();
  void SetPassword();
  // The restore button.
  void LogIn();

  // For tests and tools: how many downloads of the current restore are still out.
  [[nodiscard]] int pendingFiles() const { return restore_ ? restore_->pending : 0; }

 private:
  // One restore's bookkeeping, shared by its fetches and downloads. Files are ranked by their
  // place in the list, newest first.
  struct Restore {
    int pending = 0;
    int writtenRank = -1;  // rank of the file now in the save file; -1: none yet
  };

  void UserVerification();
  void CreateSession();
  void CheckFiles();
  void GetPlayerFileData(int rank);
  platform::Routine Download(std::string url, int rank, std::shared_ptr<Restore> restore);
  // Writes a downloaded save file; false (with the error line) when it was not written.
  bool SaveFile(const std::string& content);
  void FileDone(const std::shared_ptr<Restore>& restore);

  std::string inputEmail;
  std::string inputPassword;
  std::shared_ptr<Restore> restore_;
};

}  // namespace quorvel
