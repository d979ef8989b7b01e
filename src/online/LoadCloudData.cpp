/*
 * Takes the typed account data through sign-up and log-in, then restores the save from the
 * account's files. CheckFiles starts one download per listed file; they run side by side and share
 * one Restore record. It counts the files still open and holds the rank of the one written, so the
 * lowest rank that can be saved wins whatever order they finish in. FileDone loads the game after
 * the last of them.
 */
#include "online/LoadCloudData.h"

#include <optional>

#include "online/OnlineAccount.h"
#include "online/SetUpManager.h"
#include "platform/backend/GameBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/web/WebRequest.h"
#include "progress/DataPersistenceManager.h"
#include "progress/GameData.h"

namespace quorvel {

using platform::BackendReply;
using platform::GameBackend;
using platform::Log;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the text is a save record the game can load, read as the persistence manager reads
// the save file (unscrambled first when it scrambles).
bool ReadsAsSaveRecord(const std::string& text) {
  try {
    const DataPersistenceManager* manager = DataPersistenceManager::Instance.get();
    const FileDataHandler* handler = manager ? manager->dataHandler() : nullptr;
    // The unscrambled text serves this check alone; SaveFile writes the record as it came. Without
    // a manager or handler the text is read as plain.
    if (manager && manager->useEncryption && handler) {
      return GameData::FromJson(handler->EncryptionDecrypt(text)).has_value();
    }
    return GameData::FromJson(text).has_value();
  } catch (const std::exception&) {
    return false;  // not text the unscrambler takes
  }
}

}  // namespace

void LoadCloudData::SetEmail() {
  // UserVerification sends this copy, not the field, so SetEmail and SetPassword must have run
  // before LogIn.
  inputEmail = inputEmailField->text();
}

void LoadCloudData::SetPassword() {
  inputPassword = inputPasswordField->text();
}

void LoadCloudData::LogIn() {
  UserVerification();
  for (auto& group : canvases) group->interactable = false;
}

void LoadCloudData::UserVerification() {
  GameBackend::Current().SignUp(inputEmail, inputPassword, lifeToken(),
                                [this](const BackendReply& reply) {
                                  if (reply.success) {
                                    zelkText->text = userFound;
                                    CreateSession();
                                    // The menu routine is started without waiting for the
                                    // session's reply, so the restore can go on beside it.
                                    setup->LauchMainMenuRoutine();
                                  } else {
                                    zelkText->text = userNotFound;
                                    for (auto& group : canvases) group->interactable = true;
                                  }
                                });
}

void LoadCloudData::CreateSession() {
  GameBackend::Current().LogInWithSession(inputEmail, inputPassword, rememberMe, lifeToken(),
                                          [this](const platform::LogInReply& reply) {
                                            if (reply.success) {
                                              CheckFiles();
                                            } else {
                                              OnlineAccount::LogLogInFailure(reply);
                                            }
                                          });
}

void LoadCloudData::CheckFiles() {
  GameBackend::Current().ListPlayerFiles(lifeToken(),
                                         [this](const platform::ListFilesReply& reply) {
                                           // A failed or empty list ends here, and onRestored is
                                           // not raised.
                                           if (!reply.success || reply.files.empty()) return;
                                           restore_ = std::make_shared<Restore>();
                                           // The full count is set before the first request, so an
                                           // early finish cannot bring it to 0 while others are
                                           // still to start.
                                           restore_->pending = static_cast<int>(reply.files.size());
                                           for (std::size_t i = 0; i < reply.files.size(); ++i) {
                                             // GetPlayerFileData takes the file from this member,
                                             // so it must be set just before each call.
                                             id = reply.files[i].id;
                                             GetPlayerFileData(static_cast<int>(i));
                                           }
                                         });
}

void LoadCloudData::GetPlayerFileData(int rank) {
  // The callback holds its own pointer, so a later restore that replaces restore_ does not mix the
  // counts.
  std::shared_ptr<Restore> restore = restore_;
  GameBackend::Current().GetPlayerFile(id, lifeToken(),
                                       [this, rank, restore](const platform::GetFileReply& reply) {
                                         if (!reply.success) {
                                           // A file that fails still counts as done, or pending
                                           // would never reach 0 and the game would not load.
                                           FileDone(restore);
                                           return;
                                         }
                                         StartRoutine(Download(reply.url, rank, restore));
                                       });
}

platform::Routine LoadCloudData::Download(std::string url, int rank,
                                          std::shared_ptr<Restore> restore) {
  {
    std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(std::move(url));
    while (!request->isDone()) co_await platform::NextFrame{};
    // Rank is the place in the list. If rank 1 is written first, rank 0 can still replace it,
    // while rank 2 is dropped; a rank is recorded when SaveFile succeeds, so a bad file blocks no
    // other.
    if (!request->succeeded()) {
      Log::Error(request->error());
    } else if (restore->writtenRank < 0 || rank < restore->writtenRank) {
      // A newer file of the list that is already in place stays.
      if (SaveFile(request->text())) restore->writtenRank = rank;
    }
  }  // the request is released here, whatever came of it
  FileDone(restore);
}

bool LoadCloudData::SaveFile(const std::string& content) {
  std::string_view text = content;
  // The mark is cut off first, so neither the check nor the written file has it.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string record(text);
  // Checking before the write keeps an unreadable download from replacing the save on disk.
  if (!ReadsAsSaveRecord(record)) {
    Log::Error(std::string(kSaveFailedLog) + std::string(kNotASaveRecord));
    return false;
  }
  const platform::FileResult written = platform::AtomicFile::Write(
      platform::DataDirectory::File(DataPersistenceManager::kSaveFileName), record);
  if (!written.ok()) {
    Log::Error(std::string(kSaveFailedLog) + written.error);
    return false;
  }
  return true;
}

void LoadCloudData::FileDone(const std::shared_ptr<Restore>& restore) {
  // With 3 files the third call gets past this line if at least one was written; otherwise nothing
  // is loaded and no event is raised.
  if (--restore->pending > 0 || restore->writtenRank < 0) return;
  // The last download is in: the profile takes the restored file before anything saves again.
  DataPersistenceManager::Instance.Call(&DataPersistenceManager::LoadGame);
  onRestored.Invoke();
}

}  // namespace quorvel
