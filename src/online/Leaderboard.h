#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/OnlineAccount.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {
struct ScoreListReply;
}

namespace quorvel {

class SaveManager;

// The menu's leaderboard panel: a guest session on the first frame, then the board's ten best
// as rows and the player's own place, name and score. The refresh posts the saved high score
// when it beats the player's score on the board (a named player not yet on the board counts as
// 0 there, so a first entry gets on), then shows the board again. A failed session or a failed
// fetch shows the failed status.
class Leaderboard : public platform::Component {
 public:
  static constexpr std::string_view kSessionStartedLog = "Leaderboard: backend session started";
  static constexpr std::string_view kSessionFailedLog = "Leaderboard: backend session failed";
  static constexpr std::string_view kPlayerScoreLog = "Player {0} score is {1}";
  static constexpr std::string_view kPostedLog = "Score posted sucessfully";
  static constexpr std::string_view kNotPostedLog =
      "Score NOT posted as is not greater as high score";
  static constexpr std::string_view kFailedStatus = "<bounce>Failed</bounce>";
  static constexpr std::string_view kConnectingStatus = "<bounce>Connecting</bounce>";
  static constexpr std::string_view kUpdatedStatus = "<bounce>Updated</bounce>";
  static constexpr std::string_view kOnlineStatus = "<bounce>Online</bounce>";
  static constexpr std::string_view kLoadingStatus = "<bounce>Loading...</bounce>";
  static constexpr int kRows = 10;

  static platform::InstanceSlot<Leaderboard> Instance;

  const std::string ID{OnlineAccount::kLeaderboardKey};

  platform::Ref<SaveManager> save;
  std::vector<platform::Ref<platform::Text>> names;
  std::vector<platform::Ref<platform::Text>> scores;
  platform::Ref<platform::Text> myPlace;
  platform::Ref<platform::Text> myName;
  platform::Ref<platform::Text> myScore;
  platform::Ref<platform::Text> myBest;  // optional
  platform::Ref<platform::Text> updateText;
  platform::Ref<platform::Text> connectText;

  void Awake() override;
  void Start() override;

  void BackendConnection();
  void LoadLeaderBoard();
  void UpdateLeaderboards();

 private:
  void PostMyScore(int _score);
  void ShowBoard(const platform::ScoreListReply& reply);
  void ShowFailed();
};

}  // namespace quorvel
