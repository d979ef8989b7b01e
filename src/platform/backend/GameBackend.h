#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"

namespace platform {

// What every reply carries. `errorData` is the text form of the service's error data (a short
// reason such as "invalid_credentials" or a network error), absent when the reply has none.
struct BackendReply {
  bool success = false;
  std::optional<std::string> errorData;
};

// Log-in with session: the reply as a whole, and the two parts it is made of. The log-in part
// checks the e-mail and password; the session part opens the session that later requests use.
struct LogInReply : BackendReply {
  bool logInSuccess = false;
  bool sessionSuccess = false;
};

struct UploadFileReply : BackendReply {
  int fileId = 0;  // the new player file's id
};

// One player file of the current session's player, as the list gives it.
struct PlayerFileInfo {
  int id = 0;
  std::string name;
  std::string purpose;
  bool isPublic = false;
};

struct ListFilesReply : BackendReply {
  std::vector<PlayerFileInfo> files;  // newest first
};

struct GetFileReply : BackendReply {
  std::string url;  // a signed download URL that expires; fetch it with WebRequest
};

struct ScoreEntry {
  std::string memberId;
  int score = 0;
};

struct ScoreListReply : BackendReply {
  std::vector<ScoreEntry> entries;  // best first
};

template <class Reply>
using BackendDone = std::function<void(const Reply&)>;

// The game's side of the game backend: accounts, sessions, player files and leaderboards.
// Every operation returns at once; its completion runs on the main thread (the engine's
// main-thread queue) in a later frame, and only while `owner` is alive, so a reply for a scene
// that was unloaded is dropped. A network failure, a time-out or a refusal is a reply with
// `success` false, never an exception. Requests after a session was opened carry no session of
// their own: the client uses the one it holds at that moment, the last one opened. Main thread
// only.
class GameBackend {
 public:
  GameBackend() = default;
  GameBackend(const GameBackend&) = delete;
  GameBackend& operator=(const GameBackend&) = delete;
  virtual ~GameBackend() = default;

  // Creates an e-mail account. For an e-mail that has an account already it succeeds when the
  // password is that account's (creating nothing) and fails like any refusal otherwise.
  virtual void SignUp(std::string email, std::string password, LifeToken owner,
                      BackendDone<BackendReply> done) = 0;
  // Checks e-mail and password and opens a session for the account; with `rememberMe` the
  // session lasts longer and is kept in the credential store for the next start.
  virtual void LogInWithSession(std::string email, std::string password, bool rememberMe,
                                LifeToken owner, BackendDone<LogInReply> done) = 0;
  // Opens a guest session for an installation's guest id.
  virtual void GuestSession(std::string guestId, LifeToken owner,
                            BackendDone<BackendReply> done) = 0;
  // Opens a guest session for this installation's own guest id (InstallationGuestId()).
  void GuestSession(LifeToken owner, BackendDone<BackendReply> done) {
    GuestSession(InstallationGuestId(), std::move(owner), std::move(done));
  }
  // Mails a password-reset link to the address. It succeeds for any well-formed address, so the
  // reply does not tell whether an account exists.
  virtual void RequestPasswordReset(std::string email, LifeToken owner,
                                    BackendDone<BackendReply> done) = 0;

  // Player files of the current session's player.
  virtual void UploadPlayerFile(std::string bytes, std::string fileName, std::string filePurpose,
                                bool isPublic, LifeToken owner,
                                BackendDone<UploadFileReply> done) = 0;
  // Replaces the content of an owned file with the bytes of the local file at `localPath`
  // (read when the call is made; an unreadable file is a failed reply).
  virtual void UpdatePlayerFile(int fileId, std::string localPath, LifeToken owner,
                                BackendDone<BackendReply> done) = 0;
  virtual void ListPlayerFiles(LifeToken owner, BackendDone<ListFilesReply> done) = 0;
  // The download URL of a file the player owns or that is public.
  virtual void GetPlayerFile(int fileId, LifeToken owner, BackendDone<GetFileReply> done) = 0;

  // Leaderboards by key.
  virtual void GetScoreList(std::string key, int count, LifeToken owner,
                            BackendDone<ScoreListReply> done) = 0;
  // Posts a score under a member id. A member id belongs to the player who first posted it;
  // another player's post under it is refused.
  virtual void SubmitScore(std::string memberId, int score, std::string key, LifeToken owner,
                           BackendDone<BackendReply> done) = 0;

  // This installation's guest id: made once (random) and kept in the credential store.
  [[nodiscard]] static std::string InstallationGuestId();
  // True when the URL points at this client's own service (the only place WebRequest fetches
  // from).
  [[nodiscard]] virtual bool ServesUrl(const std::string& url) const = 0;

  // The error data of a request that has no service to go to.
  static constexpr const char* kNoBackend = "no_backend";

  // The installed client. Before the app installs one, a client with no service: every
  // request fails with the error data "no_backend".
  [[nodiscard]] static GameBackend& Current();
  // Replaces the installed client (the app at start-up, tests).
  static void Install(std::unique_ptr<GameBackend> client);
  // Drops the installed client.
  static void Reset();
};

}  // namespace platform
