/*
 * Runs the leaderboard panel against a live service: scores are posted first, the panel is built
 * on a written save record, and the texts it fills are read back. Replies arrive asynchronously,
 * so tests wait for a status text or a log line before reading rows. Every text starts as "-",
 * which makes an untouched field visible in the result. Whether a refresh posts depends on the
 * high score compared with the player's board entry, and the service may still refuse the name.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "online/Leaderboard.h"
#include "online/ServiceFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

using platform::BackendReply;
using platform::GameBackend;
using platform::Log;
using quorvel::GameData;
using quorvel::Leaderboard;

// The leaderboard panel on the real service, with a board filled by other installations.
class LeaderboardFlowTest : public online_test::ServiceFixture {
 public:
  // Each entry posted by a guest of its own, as other installations would; or by this
  // installation's guest.
  void Fill(const std::vector<std::pair<std::string, int>>& entries, bool mine = false) {
    // The requests need a life token, so a bare component is created just to supply one.
    auto token = scene->CreateObject("Others").AddComponent<platform::Component>().lifeToken();
    for (const auto& [member, score] : entries) {
      bool done = false;
      GameBackend& b = GameBackend::Current();
      // A guest id derived from the member name gives each entry a different owner. The name and
      // score are copied into the callback because it runs after the request call has returned.
      b.GuestSession(mine ? GameBackend::InstallationGuestId() : "other-installation-" + member,
                     token, [&, member = member, score = score](const BackendReply& r) {
                       // A failed assertion leaves just the callback; done then stays false and
                       // the wait below fails the test.
                       ASSERT_TRUE(r.success);
                       b.SubmitScore(member, score,
                                     std::string(quorvel::OnlineAccount::kLeaderboardKey), token,
                                     [&](const BackendReply& s) {
                                       ASSERT_TRUE(s.success);
                                       done = true;
                                     });
                     });
      // One entry is finished before the next starts, as the callbacks write to this iteration's
      // done flag.
      ASSERT_TRUE(WaitFor([&] { return done; }));
    }
  }
  // The record is written before the scene is built, so that the profile can load this name and
  // high score at its start.
  void BuildPanel(const char* name, int highScore) {
    GameData me;
    me._id = name;
    me.highScore = highScore;
    WriteRecord(me);
    scene->BeginBuild();
    BuildGame(*scene);
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Board");
    auto text = [&](const std::string& label) {
      return &platform::UiFactory::CreateText(*scene, label, &canvas.transform(), {300, 50}, "-");
    };
    board = &scene->CreateObject("Leaderboard").AddComponent<Leaderboard>();
    board->save = profile;
    // Names and scores are parallel lists: index i in both is the same row, and row 0 is the best
    // score.
    for (int i = 0; i < Leaderboard::kRows; ++i) {
      board->names.push_back(text("Name " + std::to_string(i)));
      board->scores.push_back(text("Score " + std::to_string(i)));
    }
    board->myPlace = text("My Place");
    board->myName = text("My Name");
    board->myScore = text("My Score");
    board->myBest = text("My Best");
    board->updateText = text("Update");
    board->connectText = text("Connect");
    scene->EndBuild();
  }
  // Matches a status that may be left from an earlier load. After a refresh it is meaningful
  // because the refresh first sets the loading status.
  bool Shown() {
    return WaitFor([&] { return board->updateText->text == Leaderboard::kUpdatedStatus; });
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < board->names.size(); ++i)
      rows.push_back(board->names[i]->text + " " + board->scores[i]->text);
    return rows;
  }
  // Place, name, score and best, so an untouched own row reads "- - - -".
  std::string Own() const {
    return board->myPlace->text + " " + board->myName->text + " " + board->myScore->text + " " +
           board->myBest->text;
  }

  Leaderboard* board = nullptr;
};

TEST_F(LeaderboardFlowTest, FewerThanTenEntriesFillOnlyTheirRows) {
  Fill({{"Cy", 300}, {"Di", 700}, {"Ed", 500}});
  BuildPanel("Nobody", 0);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(board->connectText->text, Leaderboard::kOnlineStatus);
  // Posted as 300, 700, 500 and shown by falling score; the fourth row keeps its placeholders.
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
            (std::vector<std::string>{"Di 700", "Ed 500", "Cy 300", "- -"}));
  EXPECT_EQ(Own(), "- - - -") << "not on the board: the own row is left as it was";
}

TEST_F(LeaderboardFlowTest, TopTenAndTheOwnRowInOrOutOfIt) {
  std::vector<std::pair<std::string, int>> others;
  // P1 has 1000 points and P11 has 11000. The player's 1500 beats P1 alone, which gives place 11,
  // just below the ten rows.
  for (int i = 1; i <= 11; ++i) others.emplace_back("P" + std::to_string(i), 1000 * i);
  Fill(others);
  Fill({{"Me", 1500}}, true);
  BuildPanel("Me", 1500);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Rows().front(), "P11 11000");
  EXPECT_EQ(Rows().back(), "P2 2000");
  EXPECT_EQ(Own(), "11 Me 1500 1500");
  EXPECT_EQ(Log::Count("Player Me score is 1500"), 1);

  // A better high score goes up with the refresh and puts the player in a row too.
  profile->highScore = 9500;
  board->UpdateLeaderboards();
  // Set within the call, before any reply, so the later wait cannot be satisfied by the first
  // load's status.
  EXPECT_EQ(board->updateText->text, Leaderboard::kLoadingStatus);
  ASSERT_TRUE(WaitFor([] { return Log::Count(Leaderboard::kPostedLog) == 1; }));
  ASSERT_TRUE(Shown());
  // 9500 lies below P11 and P10 and above P9 with 9000: place 3, which is row index 2.
  EXPECT_EQ(Own(), "3 Me 9500 9500");
  EXPECT_EQ(Rows()[2], "Me 9500");
}

TEST_F(LeaderboardFlowTest, RefreshPostsOnlyABetterScoreAndAFirstEntryGetsOn) {
  Fill({{"Fay", 800}});
  BuildPanel("Fay", 800);  // posted by another installation, the same score
  ASSERT_TRUE(Shown());
  board->UpdateLeaderboards();
  // 800 against 800 is not better, so nothing is sent and the ownership of the name does not come
  // into it. The panel still reloads.
  ASSERT_TRUE(WaitFor([] { return Log::Count(Leaderboard::kNotPostedLog) == 1; }));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Log::Count(Leaderboard::kPostedLog), 0);

  // A named player with no entry yet: the refresh posts the high score against 0.
  scene = &engine.LoadEmptyScene("Test");
  BuildPanel("Gus", 640);
  ASSERT_TRUE(Shown());
  // Gus is in the save but not on the board. After the refresh, 640 places him second, behind
  // Fay's 800.
  EXPECT_EQ(Own(), "- - - -");
  board->UpdateLeaderboards();
  ASSERT_TRUE(WaitFor([] { return Log::Count(Leaderboard::kPostedLog) == 1; }));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Own(), "2 Gus 640 640");

  // Someone else's name is refused: the status says so instead of loading for ever.
  scene = &engine.LoadEmptyScene("Test");
  // The panel now acts for a fresh installation on the same running service, whose board still
  // holds Fay. 5000 beats 800, so the post is attempted and the refusal is reached.
  ForgetInstallation();
  InstallClient(service->baseUrl());
  BuildPanel("Fay", 5000);
  ASSERT_TRUE(Shown());
  board->UpdateLeaderboards();
  ASSERT_TRUE(WaitFor([&] { return board->updateText->text == Leaderboard::kFailedStatus; }));
}

TEST_F(LeaderboardFlowTest, AFailedSessionOrFetchShowsFailed) {
  // The first load must succeed, so that the failure below belongs to the refresh and not to the
  // first connection.
  BuildPanel("Hal", 10);
  ASSERT_TRUE(Shown());
  service->Stop();  // the service goes away after the session
  board->UpdateLeaderboards();
  ASSERT_TRUE(WaitFor([&] { return board->updateText->text == Leaderboard::kFailedStatus; }));
  EXPECT_EQ(board->connectText->text, Leaderboard::kFailedStatus);
  board->BackendConnection();  // the retry
  // The update text already read failed before the retry, so this log line is what shows that the
  // new session attempt has ended.
  ASSERT_TRUE(WaitFor([] { return Log::Count(Leaderboard::kSessionFailedLog) == 1; }));
  EXPECT_EQ(board->updateText->text, Leaderboard::kFailedStatus);
}

}  // namespace
