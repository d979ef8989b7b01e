/*
 * Puts the typed name, e-mail and password into the profile, and from there runs sign-up, session
 * log-in and upload as a chain in which each reply's callback starts the next request, so a failed
 * step ends it. The requests read the credentials from the profile, not from the fields, so
 * SetEmail and SetPassword have to run before UserVerification. The file id that a finished upload
 * leaves in the profile is the one OverrideData updates.
 */
#include "online/LogIn.h"

#include <optional>

#include "online/OnlineAccount.h"
#include "platform/backend/GameBackend.h"
#include "platform/core/Log.h"
#include "progress/SaveManager.h"

namespace quorvel {

using platform::BackendReply;
using platform::GameBackend;
using platform::Log;

void LogIn::SetName() {
  save->id = inputNameField->text();
  save->ManualSave();
}

void LogIn::SetEmail() {
  save->SetEmail(inputEmailField->text());
  save->ManualSave();
}

void LogIn::SetPassword() {
  save->SetPassword(inputPasswordField->text());
  save->ManualSave();
}

void LogIn::UserVerification() {
  GameBackend::Current().SignUp(save->GetEmail(), save->GetPassword(), lifeToken(),
                                [this](const BackendReply& reply) {
                                  // A refused sign-up stops here, before any log-in, and leaves
                                  // the canvas groups as they were.
                                  if (!reply.success) return;
                                  // This only sends the log-in request, so the text and the lock
                                  // below follow from the sign-up alone, whatever the log-in
                                  // brings.
                                  CreateSession();
                                  zelkText->text = userFound;
                                  for (auto& group : canvasGroup) group->interactable = false;
                                });
}

void LogIn::CreateSession() {
  GameBackend::Current().LogInWithSession(save->GetEmail(), save->GetPassword(), rememberMe,
                                          lifeToken(), [this](const platform::LogInReply& reply) {
                                            if (reply.success) {
                                              UploadSave();
                                            } else {
                                              OnlineAccount::LogLogInFailure(reply);
                                            }
                                          });
}

void LogIn::UploadSave() {
  // The whole file is in memory before the request is built, so an unreadable file sends nothing.
  std::optional<std::string> bytes = OnlineAccount::ReadAllBytes(OnlineAccount::DataFile(fileName));
  if (!bytes) {
    Log::Error(OnlineAccount::kUnreadableSaveLog);
    return;
  }
  GameBackend::Current().UploadPlayerFile(std::move(*bytes), gameName, fileName, isPublic,
                                          lifeToken(),
                                          [this](const platform::UploadFileReply& reply) {
                                            if (!reply.success) return;
                                            // Set only on success, so a failed upload keeps the
                                            // earlier id and leaves the canvases as they are.
                                            save->saveId = reply.fileId;
                                            for (auto& canvas : canvases) canvas->SetActive(false);
                                          });
}

void LogIn::OverrideData() {
  // Hands over the path, where UploadSave hands over the bytes.
  GameBackend::Current().UpdatePlayerFile(save->saveId, OnlineAccount::DataFile(fileName).string(),
                                          lifeToken(),
                                          [](const BackendReply&) { Log::Info(kFileUpdatedLog); });
}

void LogIn::LoadLeaderBoard() {
  GameBackend::Current().GetScoreList(std::string(OnlineAccount::kLeaderboardKey),
                                      OnlineAccount::kScoreListCount, lifeToken(),
                                      [](const platform::ScoreListReply& reply) {
                                        if (reply.success) Log::Info(kLeaderboardLoadedLog);
                                      });
}

}  // namespace quorvel
