#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/GameBackend.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class NoGameBackendTest : public testsupport::EngineFixture {
 public:
  NoGameBackendTest() { GameBackend::Reset(); }

  // Asks the leaderboard for one requester, whose answer is noted under its name.
  void Ask(const std::string& name) {
    auto& life = lives[name];
    if (!life) life = std::make_shared<const bool>(true);
    GameBackend::Current().GetScoreList("board", 10, LifeToken(life),
                                        [this, name](const ScoreListReply& reply) {
                                          EXPECT_FALSE(reply.success);
                                          EXPECT_EQ(reply.errorData, GameBackend::kNoBackend);
                                          answers.push_back(name);
                                        });
  }

  std::map<std::string, std::shared_ptr<const bool>> lives;
  std::vector<std::string> answers;
};

// Without a backend every request fails in a later frame, in the order asked; a requester that
// died meanwhile hears nothing, and the ones after it still get their own answers.
TEST_F(NoGameBackendTest, FailuresArriveInOrderAndOnlyToTheLiving) {
  Ask("a");
  Ask("b");
  Ask("c");
  lives["b"].reset();
  EXPECT_TRUE(answers.empty()) << "never in the frame of the request";
  Step(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"a", "c"}));

  answers.clear();
  Ask("c");
  Ask("a");
  lives["a"].reset();
  Ask("d");
  Step(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"c", "d"}));
}

}  // namespace
