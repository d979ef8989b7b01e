/*
 * Chains guest session, profile check, delay and upload, each step starting when the one before
 * succeeds. A failed session ends the chain without a log here; the later exits log why.
 */
#include "online/GuestSaveUploader.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "online/OnlineAccount.h"
#include "platform/backend/GameBackend.h"
#include "platform/core/Log.h"
#include "progress/SaveManager.h"

namespace quorvel {

using platform::Log;

void GuestSaveUploader::Start() {
  // This installation's own guest id, never one shared by every installation.
  platform::GameBackend::Current().GuestSession(platform::GameBackend::InstallationGuestId(),
                                                lifeToken(),
                                                [this](const platform::BackendReply& reply) {
                                                  if (reply.success)
                                                    StartRoutine(LoadProfileInfo());
                                                });
}

platform::Routine GuestSaveUploader::LoadProfileInfo() {
  if (!save->id.empty()) {
    Log::Info(kCancelLog);
    co_return;
  }
  // The id is empty past the check above, so the purpose is the suffix alone.
  filePurpose = save->id + std::string(kPurposeSuffix);
  co_await platform::Seconds{kUploadDelay};
  UploadSavedData();
}

void GuestSaveUploader::UploadSavedData() {
  const std::filesystem::path path = OnlineAccount::DataFile(fileName);
  std::error_code ec;
  // With the error code overload a file system error does not throw; it reads as a missing file
  // and is logged as one.
  if (!std::filesystem::exists(path, ec)) {
    Log::Error(std::string(kNotFoundLog) + path.string());
    return;
  }
  std::optional<std::string> bytes = OnlineAccount::ReadAllBytes(path);
  if (!bytes) {
    Log::Error(OnlineAccount::kUnreadableSaveLog);
    return;
  }
  // The bytes are moved into the call, so they must not be used after it.
  platform::GameBackend::Current().UploadPlayerFile(
      std::move(*bytes), filePurpose, fileName, isPublic, lifeToken(),
      [this](const platform::UploadFileReply& reply) {
        if (reply.success) {
          // The profile takes the new file id on success; a failed upload leaves the earlier one
          // in place.
          save->saveId = reply.fileId;
          Log::Info(std::string(kUploadedLog) + std::to_string(reply.fileId));
        } else {
          Log::Error(std::string(kUploadFailedLog) + reply.errorData.value_or(""));
        }
      });
}

}  // namespace quorvel
