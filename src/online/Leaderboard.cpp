/*
 * Backend replies drive the steps: the session leads to the list fetch, and the fetch to ShowBoard
 * or ShowFailed. A refresh fetches the list first to learn the player's score there, lets
 * PostMyScore decide whether to submit, and comes back through LoadLeaderBoard. Two status texts
 * carry the progress: connectText for the connection, updateText for the data.
 */
#include "online/Leaderboard.h"

#include <algorithm>
#include <string>

#include "platform/backend/GameBackend.h"
#include "platform/core/Log.h"
#include "progress/SaveManager.h"

namespace quorvel {

using platform::BackendReply;
using platform::GameBackend;
using platform::Log;
using platform::ScoreListReply;

platform::InstanceSlot<Leaderboard> Leaderboard::Instance;

namespace {

std::string PlayerScoreLine(const std::string& member, int score) {
  // Both placeholders must stay in the pattern: a find that misses gives npos, and replace then
  // throws std::out_of_range. Member "abc" with 120 gives "Player abc score is 120".
  std::string line(Leaderboard::kPlayerScoreLog);
  line.replace(line.find("{0}"), 3, member);
  line.replace(line.find("{1}"), 3, std::to_string(score));
  return line;
}

}  // namespace

void Leaderboard::Awake() {
  Instance.Set(this);
}

void Leaderboard::Start() {
  BackendConnection();
}

void Leaderboard::BackendConnection() {
  GameBackend::Current().GuestSession(lifeToken(), [this](const BackendReply& reply) {
    if (reply.success) {
      Log::Info(kSessionStartedLog);
      // This status stands while the board loads; ShowBoard or ShowFailed replaces it.
      connectText->text = kConnectingStatus;
      LoadLeaderBoard();
    } else {
      Log::Info(kSessionFailedLog);
      ShowFailed();
    }
  });
}

void Leaderboard::LoadLeaderBoard() {
  GameBackend::Current().GetScoreList(ID, OnlineAccount::kScoreListCount, lifeToken(),
                                      [this](const ScoreListReply& reply) {
                                        if (reply.success) {
                                          ShowBoard(reply);
                                        } else {
                                          ShowFailed();
                                        }
                                      });
}

void Leaderboard::ShowBoard(const ScoreListReply& reply) {
  // The reply is const, so a copy is sorted, highest score first. std::sort leaves the order of
  // equal scores open, so tied players may stand either way round.
  std::vector<platform::ScoreEntry> entries = reply.entries;
  std::sort(entries.begin(), entries.end(),
            [](const platform::ScoreEntry& a, const platform::ScoreEntry& b) {
              return a.score > b.score;
            });
  // Only rows that have their two text elements are written.
  const std::size_t rows =
      std::min({static_cast<std::size_t>(kRows), entries.size(), names.size(), scores.size()});
  // With 7 entries and 10 text pairs, 7 rows are written and the last 3 keep their earlier text.
  for (std::size_t i = 0; i < rows; ++i) {
    names[i]->text = entries[i].memberId;
    scores[i]->text = std::to_string(entries[i].score);
  }
  const std::string& me = save->id;
  // The search covers the fetched entries, not just the shown rows; index 2 gives place 3. For a
  // player who is not among them, the own place, name and score texts stay as they were.
  auto mine = std::find_if(entries.begin(), entries.end(),
                           [&me](const platform::ScoreEntry& e) { return e.memberId == me; });
  if (mine != entries.end()) {
    Log::Info(PlayerScoreLine(mine->memberId, mine->score));
    myPlace->text = std::to_string(mine - entries.begin() + 1);
    myName->text = mine->memberId;
    myScore->text = std::to_string(mine->score);
    if (myBest) myBest->text = std::to_string(mine->score);
  }
  updateText->text = kUpdatedStatus;
  connectText->text = kOnlineStatus;
}

void Leaderboard::ShowFailed() {
  updateText->text = kFailedStatus;
  connectText->text = kFailedStatus;
}

void Leaderboard::UpdateLeaderboards() {
  updateText->text = kLoadingStatus;
  // The list is fetched anew rather than taken from the shown rows, so the comparison uses the
  // player's current entry.
  GameBackend::Current().GetScoreList(ID, OnlineAccount::kScoreListCount, lifeToken(),
                                      [this](const ScoreListReply& reply) {
                                        if (!reply.success) {
                                          ShowFailed();
                                          return;
                                        }
                                        bool onBoard = false;
                                        for (const platform::ScoreEntry& entry : reply.entries) {
                                          if (entry.memberId != save->id) continue;
                                          onBoard = true;
                                          PostMyScore(entry.score);
                                        }
                                        // A named player with no entry yet stands at 0, so the
                                        // first high score gets on.
                                        if (!onBoard && !save->id.empty()) PostMyScore(0);
                                      });
}

void Leaderboard::PostMyScore(int _score) {
  // Strictly greater: 500 saved against 500 on the board posts nothing and just reloads the rows.
  // With 0 standing in for no entry, a high score of 0 is not posted either.
  if (save->highScore > _score) {
    GameBackend::Current().SubmitScore(save->id, save->highScore, ID, lifeToken(),
                                       [this](const BackendReply& reply) {
                                         if (reply.success) {
                                           Log::Info(kPostedLog);
                                           // Loading again shows the place the new score has
                                           // earned.
                                           LoadLeaderBoard();
                                         } else {
                                           // Refused (the name is another player's) or lost.
                                           updateText->text = kFailedStatus;
                                         }
                                       });
  } else {
    Log::Info(kNotPostedLog);
    LoadLeaderBoard();
  }
}

}  // namespace quorvel
