/*
 * Checks that AtomicFile either replaces a file completely or leaves it as it was, creates private
 * files and folders, and moves files aside without losing earlier copies. Each test works in its
 * own temporary directory, often using Spit and Slurp to prepare or inspect files independently of
 * the calls under test. Outcomes come back as a FileResult, whose status separates a missing file
 * from a failed operation.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "platform/storage/TempDir.h"

using namespace platform;
using storage_test::ModeOf;
using storage_test::Slurp;
using storage_test::Spit;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // The switch is static and would carry over into the next test. A failed ASSERT leaves the test
  // body early, so the reset cannot rely on the body alone.
  void TearDown() override { AtomicFile::FailRenamesForTest(false); }

  // Counts direct children only, temporary files included, and throws if the folder does not
  // exist.
  int EntriesIn(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
  }

  storage_test::TempDir dir;
};

TEST_F(AtomicFileTest, RoundTripsTextAndBytesAndReportsMissingFiles) {
  using namespace std::string_literals;
  // The s suffix keeps the full length; a plain C string would end at the embedded zero byte.
  const std::string text = "line one\nzero \0 byte\n\xF0\x9F\x9A\x80"s;
  ASSERT_TRUE(AtomicFile::Write(dir / "a.txt", text).ok());
  // Starts with other content, so the comparison also shows that reading replaces the string
  // instead of appending to it.
  std::string readText = "stale";
  ASSERT_TRUE(AtomicFile::ReadText(dir / "a.txt", readText).ok());
  EXPECT_EQ(readText, text);

  const std::vector<std::uint8_t> bytes{0, 255, 1, 128, 0};
  ASSERT_TRUE(AtomicFile::Write(dir / "b.bin", bytes).ok());
  std::vector<std::uint8_t> readBytes;
  ASSERT_TRUE(AtomicFile::ReadBytes(dir / "b.bin", readBytes).ok());
  EXPECT_EQ(readBytes, bytes);

  FileResult missing = AtomicFile::ReadText(dir / "nothing", readText);
  EXPECT_TRUE(missing.notFound());
  // The string still held the text read earlier, so a missing file has to empty it.
  EXPECT_TRUE(readText.empty());
  EXPECT_EQ(AtomicFile::ReadText(dir.path(), readText).status, FileStatus::Failed)
      << "a folder is not a file";
}

TEST_F(AtomicFileTest, FirstWriteMakesMissingFoldersPrivateAndFileHasExactMode) {
  // With no bits masked, the modes below are those the code itself asks for; a strict umask could
  // make open folders look private.
  storage_test::ScopedUmask openUmask(0);
  const auto file = dir / "one/two/save.json";
  ASSERT_TRUE(AtomicFile::Write(file, "{}").ok());
  EXPECT_EQ(Slurp(file), "{}");
  EXPECT_EQ(ModeOf(dir / "one"), 0700u);
  EXPECT_EQ(ModeOf(dir / "one/two"), 0700u);
  EXPECT_EQ(ModeOf(file), 0600u);
  {
    storage_test::ScopedUmask strictUmask(077);
    // 0644 with the bits of 077 removed leaves 0600.
    ASSERT_TRUE(AtomicFile::Write(dir / "shared.txt", "x", 0644).ok());
  }
  EXPECT_EQ(ModeOf(dir / "shared.txt"), 0600u) << "the umask narrows the mode asked for";
  EXPECT_EQ(EntriesIn(dir / "one/two"), 1) << "no temporary file left behind";
}

TEST_F(AtomicFileTest, FailedRenameLeavesOldContentAndNoTemporaryFile) {
  const auto file = dir / "Quorvel.Dummies";
  ASSERT_TRUE(AtomicFile::Write(file, "old save").ok());

  AtomicFile::FailRenamesForTest(true);
  FileResult failed = AtomicFile::Write(file, "new save, half written");
  EXPECT_EQ(failed.status, FileStatus::Failed);
  // The message has to name the target so that the caller can tell which file failed.
  EXPECT_NE(failed.error.find(file.string()), std::string::npos) << failed.error;
  EXPECT_EQ(Slurp(file), "old save");
  EXPECT_EQ(EntriesIn(dir.path()), 1);

  AtomicFile::FailRenamesForTest(false);
  ASSERT_TRUE(AtomicFile::Write(file, "new save").ok());
  EXPECT_EQ(Slurp(file), "new save");
}

TEST_F(AtomicFileTest, WriteBlockedByAFileWhereTheFolderShouldBeFailsWithoutThrowing) {
  // A regular file cannot have children, so creating "sub" beneath it has to fail, and that must
  // come back as a result, not an exception.
  Spit(dir / "blocker", "I am a file");
  FileResult r = AtomicFile::Write(dir / "blocker/sub/file.json", "{}");
  EXPECT_EQ(r.status, FileStatus::Failed);
  EXPECT_NE(r.error.find("blocker"), std::string::npos) << r.error;
  EXPECT_EQ(Slurp(dir / "blocker"), "I am a file");
}

TEST_F(AtomicFileTest, MoveAsideNumbersNamesAndNeverOverwritesAnEarlierOne) {
  const auto file = dir / "prefs.json";
  std::filesystem::path moved;
  Spit(file, "first");
  ASSERT_TRUE(AtomicFile::MoveAside(file, "unreadable", &moved).ok());
  EXPECT_EQ(moved, dir / "prefs.json.unreadable-1");

  Spit(file, "second");
  ASSERT_TRUE(AtomicFile::MoveAside(file, "unreadable", &moved).ok());
  EXPECT_EQ(moved, dir / "prefs.json.unreadable-2");
  EXPECT_EQ(Slurp(dir / "prefs.json.unreadable-1"), "first");
  EXPECT_EQ(Slurp(dir / "prefs.json.unreadable-2"), "second");
  EXPECT_FALSE(std::filesystem::exists(file));

  // A call that finds nothing to move uses up no number: the folder below still gets 3.
  EXPECT_TRUE(AtomicFile::MoveAside(file, "unreadable", &moved).notFound());

  // A folder squatting on the name is moved aside too (no hard link possible there).
  std::filesystem::create_directory(file);
  ASSERT_TRUE(AtomicFile::MoveAside(file, "unreadable", &moved).ok());
  EXPECT_EQ(moved, dir / "prefs.json.unreadable-3");
  EXPECT_TRUE(std::filesystem::is_directory(moved));
}

}  // namespace
