/*
 * Checks the achievement store that keeps progress in a JSON file. A test reports progress under
 * the life token of an owner component, steps a frame to receive the answer, and may open another
 * instance on the same file to see what was kept. New progress is written during the call itself,
 * while a repeat is counted in memory and written later.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/gameservices/GameServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempDir.h"
#include "support/EngineFixture.h"

using platform::GameServices;
using platform::LocalGameServices;
using platform::Log;
using platform::LogLevel;
using storage_test::Slurp;
using storage_test::Spit;

namespace {

class LocalGameServicesTest : public testsupport::EngineFixture {
 protected:
  LocalGameServicesTest() { Log::SetEcho(false); }
  void TearDown() override {
    EngineFixture::TearDown();
    // These switches are shared by the whole process, so they are put back for the tests that
    // follow.
    platform::AtomicFile::FailRenamesForTest(false);
    GameServices::Reset();
    Log::SetEcho(true);
  }
  // Completions are delivered to a live component.
  platform::Component& Owner() {
    // Made on first use and then shared, so that the token stays live through the test.
    if (!owner_) owner_ = &scene->CreateObject("Owner").AddComponent<platform::Component>();
    return *owner_;
  }
  storage_test::TempDir dir;
  std::filesystem::path file = dir / "achievements.json";

 private:
  platform::Component* owner_ = nullptr;
};

TEST_F(LocalGameServicesTest, KeepsReportsAcrossRestartsAndAnswersNextFrame) {
  GameServices::Define({{"A", "First"}, {"B", "Second"}, {"C", "Third"}});
  {
    LocalGameServices services(file);
    EXPECT_FALSE(services.signedIn());
    int answers = 0;
    bool lastOk = false;
    auto done = [&](bool ok) {
      ++answers;
      lastOk = ok;
    };
    services.ReportProgress("A", 100.0, Owner().lifeToken(), done);
    services.ReportProgress("A", 100.0, Owner().lifeToken(), done);
    services.ReportProgress("B", 40.0, Owner().lifeToken(), done);
    services.ReportProgress("B", 10.0, Owner().lifeToken(), done);   // progress never goes back
    services.ReportProgress("X", 250.0, Owner().lifeToken(), done);  // unknown id, clamped
    EXPECT_EQ(answers, 0) << "answers come in a later frame";
    Step();
    EXPECT_EQ(answers, 5);
    EXPECT_TRUE(lastOk);
  }
  LocalGameServices again(file);
  EXPECT_EQ(again.reportCount("A"), 2);
  auto all = again.Achievements();
  // The three defined ones come first, in the order of Define, and then X, which the file alone
  // knows.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all[0].unlocked());
  EXPECT_EQ(all[1].progress, 40.0);
  EXPECT_FALSE(all[2].unlocked());
  EXPECT_EQ(all[3].id, "X");
  EXPECT_TRUE(all[3].unlocked());
  // X has no title and shows its id; a percentage appears just for progress begun but not
  // finished.
  EXPECT_EQ(again.OverlayText(),
            "Achievements: 2 of 4 unlocked\n  [x] First\n  [ ] Second (40%)\n  [ ] Third\n"
            "  [x] X");
}

TEST_F(LocalGameServicesTest, KeptCountsOutsideTheIntRangeAreClamped) {
  // 3000000000 is above the largest int, 2147483647, and the second value is the largest unsigned
  // 64-bit one, too big even for a signed 64-bit integer.
  Spit(file,
       "{\"achievements\": [{\"id\": \"big\", \"progress\": 5, \"reports\": 3000000000},"
       " {\"id\": \"huge\", \"progress\": 5, \"reports\": 18446744073709551615},"
       " {\"id\": \"less\", \"progress\": 5, \"reports\": -4}]}");
  LocalGameServices services(file);
  EXPECT_EQ(services.reportCount("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(services.reportCount("huge"), std::numeric_limits<int>::max());
  EXPECT_EQ(services.reportCount("less"), 0);
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 0);
}

TEST_F(LocalGameServicesTest, UnreadableFileIsSetAsideWithOneWarning) {
  // Well-formed JSON, but the id is a number and not text, which makes the whole file unreadable
  // here.
  Spit(file, "{\"achievements\": [ {\"id\": 5} ]}");
  LocalGameServices services(file);
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "achievements.json.unreadable-1"));
  EXPECT_TRUE(services.Achievements().empty());
}

TEST_F(LocalGameServicesTest, FailedWriteAnswersFalseAndKeepsTheOldFile) {
  LocalGameServices services(file);
  services.ReportProgress("A", 100.0, Owner().lifeToken(), nullptr);
  // Read without a Step, since the report has already written the file.
  const std::string before = Slurp(file);
  platform::AtomicFile::FailRenamesForTest(true);
  bool answer = true;
  services.ReportProgress("B", 100.0, Owner().lifeToken(), [&](bool ok) { answer = ok; });
  Step();
  EXPECT_FALSE(answer);
  EXPECT_EQ(Slurp(file), before);
}

// A repeat of a kept progress (each star taken once its trophy is won) writes nothing in the
// frame; its count is kept with the next write or when the services go.
TEST_F(LocalGameServicesTest, RepeatsAreWrittenLaterAndNotLost) {
  {
    LocalGameServices services(file);
    services.ReportProgress("A", 100.0, Owner().lifeToken(), nullptr);
    // With the file gone, a write would show up as its return.
    std::filesystem::remove(file);
    bool answer = false;
    services.ReportProgress("A", 100.0, Owner().lifeToken(), [&](bool ok) { answer = ok; });
    services.ReportProgress("A", 50.0, Owner().lifeToken(), nullptr);
    Step();
    EXPECT_TRUE(answer);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a repeat wrote the file";
  }
  // A report of 50 after 100 counts as a repeat, so the count is 3; the file was written as the
  // services went out of scope.
  EXPECT_EQ(LocalGameServices(file).reportCount("A"), 3);
  {
    LocalGameServices services(file);
    services.ReportProgress("A", 100.0, Owner().lifeToken(), nullptr);
    services.ReportProgress("B", 10.0, Owner().lifeToken(), nullptr);  // written at once, with A's
    // Copied while the services still live, so the 4 comes from the write for B and not from the
    // one at their end.
    std::filesystem::copy_file(file, dir / "copy.json");
  }
  EXPECT_EQ(LocalGameServices(dir / "copy.json").reportCount("A"), 4);
}

}  // namespace
