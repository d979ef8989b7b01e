#include "platform/backend/GameBackend.h"

#include <sys/random.h>

#include "platform/core/Engine.h"
#include "platform/storage/CredentialStore.h"

namespace platform {
namespace {

constexpr const char* kGuestIdKey = "backend.guestId";
constexpr int kGuestIdBytes = 16;

// Hex text of `count` random bytes from the system's generator; empty when it fails.
std::string RandomHex(int count) {
  std::vector<unsigned char> bytes(static_cast<size_t>(count));
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) return {};
    got += static_cast<size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

// The client in use before the app installs one: nothing to talk to, every request fails.
class NoGameBackend final : public GameBackend {
 public:
  void SignUp(std::string, std::string, LifeToken owner, BackendDone<BackendReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void LogInWithSession(std::string, std::string, bool, LifeToken owner,
                        BackendDone<LogInReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void GuestSession(std::string, LifeToken owner, BackendDone<BackendReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void RequestPasswordReset(std::string, LifeToken owner, BackendDone<BackendReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void UploadPlayerFile(std::string, std::string, std::string, bool, LifeToken owner,
                        BackendDone<UploadFileReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void UpdatePlayerFile(int, std::string, LifeToken owner,
                        BackendDone<BackendReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void ListPlayerFiles(LifeToken owner, BackendDone<ListFilesReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void GetPlayerFile(int, LifeToken owner, BackendDone<GetFileReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void GetScoreList(std::string, int, LifeToken owner, BackendDone<ScoreListReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  void SubmitScore(std::string, int, std::string, LifeToken owner,
                   BackendDone<BackendReply> done) override {
    Fail(std::move(owner), std::move(done));
  }
  bool ServesUrl(const std::string&) const override { return false; }

 private:
  // A failure waiting for its turn in the main-thread queue.
  template <class Reply>
  struct PendingFailure {
    LifeToken owner;
    BackendDone<Reply> done;
  };
  // One list per reply type, kept with its capacity: the menu asks for the leaderboard over and
  // over, and a completion that carried the callback itself would go to the heap every time.
  template <class Reply>
  static std::vector<PendingFailure<Reply>>& Pending() {
    static std::vector<PendingFailure<Reply>> pending;
    return pending;
  }

  // Each post answers the oldest failure still wanted; one whose requester died is dropped on
  // the way, as the queue drops that requester's own post.
  template <class Reply>
  static void Fail(LifeToken owner, BackendDone<Reply> done) {
    if (!done) return;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    Pending<Reply>().push_back({owner, std::move(done)});
    engine->mainThread().Post(std::move(owner), [] {
      auto& pending = Pending<Reply>();
      while (!pending.empty()) {
        PendingFailure<Reply> failure = std::move(pending.front());
        pending.erase(pending.begin());
        if (!failure.owner.alive()) continue;
        Reply reply;
        reply.errorData = kNoBackend;
        failure.done(reply);
        return;
      }
    });
  }
};

std::unique_ptr<GameBackend>& Installed() {
  static std::unique_ptr<GameBackend> client;
  return client;
}

}  // namespace

std::string GameBackend::InstallationGuestId() {
  std::string id = CredentialStore::Get(kGuestIdKey);
  if (!id.empty()) return id;
  id = RandomHex(kGuestIdBytes);
  CredentialStore::Set(kGuestIdKey, id);
  return id;
}

GameBackend& GameBackend::Current() {
  auto& client = Installed();
  if (!client) client = std::make_unique<NoGameBackend>();
  return *client;
}

void GameBackend::Install(std::unique_ptr<GameBackend> client) {
  Installed() = std::move(client);
}

void GameBackend::Reset() {
  Installed().reset();
}

}  // namespace platform
