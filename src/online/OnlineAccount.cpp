/*
 * Holds the log-in failure line, the save file's path and the whole-file read that the upload
 * builds on.
 */
#include "online/OnlineAccount.h"

#include "platform/backend/GameBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"

namespace quorvel::OnlineAccount {

// A reply with both parts successful logs nothing.
void LogLogInFailure(const platform::LogInReply& reply) {
  if (!reply.logInSuccess) {
    platform::Log::Info(kLogInError);
  } else if (!reply.sessionSuccess) {
    platform::Log::Info(kSessionError);
  }
}

std::filesystem::path DataFile(std::string_view fileName) {
  return platform::DataDirectory::File(fileName);
}

std::optional<std::string> ReadAllBytes(const std::filesystem::path& path) {
  std::string bytes;
  // A successful read of an empty file gives an empty string, not nullopt.
  if (!platform::AtomicFile::ReadText(path, bytes).ok()) return std::nullopt;
  return bytes;
}

}  // namespace quorvel::OnlineAccount
