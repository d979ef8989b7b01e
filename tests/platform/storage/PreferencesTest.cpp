/*
 * Drives the process-wide Preferences store through changes, flushes, closes and reopenings, and
 * compares what it returns with what is on disk. The fixture opens the store in a temporary
 * folder; tests then read the file with Slurp, plant content with Spit, and count log entries to
 * see which failures were reported. Reopening the same folder stands in for a program restart, so
 * a value that survives it must have come from the file. Store, log and data folder override are
 * shared state, which is why each test starts and ends by resetting them.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <functional>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDir.h"

using namespace platform;
using storage_test::Slurp;
using storage_test::Spit;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // The log is emptied before the store opens, so the exact warning counts in the tests include
  // anything reported while opening.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Preferences::Open(dir.path());
  }
  // Closing may still write unsaved values, so it happens here, while the temporary folder exists;
  // the dir member is destroyed after TearDown.
  void TearDown() override {
    Preferences::Close();
    DataDirectory::Set({});
    Log::SetEcho(true);
  }
  // Closes (writing what is unsaved) and opens the same folder again, as a restart would.
  void Restart() { Preferences::Open(dir.path()); }
  std::filesystem::path File() const { return dir / std::string(Preferences::kFileName); }

  storage_test::TempDir dir;
};

TEST_F(PreferencesTest, TypedReadsWritesAndDeletesBeforeAndAfterARestart) {
  // The fallbacks -7 and -7.5 differ from every stored value, so getting one back shows that the
  // key is missing or holds the other type.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool has;
    int asInt;      // GetInt("k", -7)
    float asFloat;  // GetFloat("k", -7.5f)
  };
  // A key holds one value of one type. After SetInt 3 and then SetFloat 0.5, GetInt falls back to
  // -7 and GetFloat gives 0.5. The 6.0 row needs the file to keep a whole float distinct from an
  // int, or GetInt would return 6 after the restart.
  const Case cases[] = {
      {"missing", [] {}, false, -7, -7.5f},
      {"int", [] { Preferences::SetInt("k", 3); }, true, 3, -7.5f},
      {"float", [] { Preferences::SetFloat("k", 0.25f); }, true, -7, 0.25f},
      {"integral float stays a float", [] { Preferences::SetFloat("k", 6.0f); }, true, -7, 6.0f},
      {"int then float", [] { Preferences::SetInt("k", 3), Preferences::SetFloat("k", 0.5f); },
       true, -7, 0.5f},
      {"float then int", [] { Preferences::SetFloat("k", 0.5f), Preferences::SetInt("k", 0); },
       true, 0, -7.5f},
      {"deleted", [] { Preferences::SetInt("k", 3), Preferences::DeleteKey("k"); }, false, -7,
       -7.5f},
      {"other key untouched", [] { Preferences::SetInt("k2", 3), Preferences::DeleteKey("k3"); },
       false, -7, -7.5f},
  };
  for (const Case& c : cases) {
    // The rows share the key "k", so a value left by one row would change what the next one sees.
    Preferences::DeleteAll();
    c.act();
    // Restart comes at the end of the loop body, so the first pass reads values from memory and
    // the second reads those loaded from the file.
    for (const char* when : {"in memory", "after restart"}) {
      EXPECT_EQ(Preferences::HasKey("k"), c.has) << c.what << ", " << when;
      EXPECT_EQ(Preferences::GetInt("k", -7), c.asInt) << c.what << ", " << when;
      EXPECT_EQ(Preferences::GetFloat("k", -7.5f), c.asFloat) << c.what << ", " << when;
      Restart();
    }
  }
  Preferences::DeleteAll();
  EXPECT_EQ(Preferences::GetInt("k"), 0) << "the default default is 0";
  EXPECT_EQ(Preferences::GetFloat("k"), 0.0f);
}

TEST_F(PreferencesTest, ExtremeValuesSurviveARestartBitForBit) {
  const int ints[] = {INT_MIN, INT_MAX, -1, 0};
  const float floats[] = {0.3f, 0.1f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-7f, 8.5f};
  for (int i = 0; i < 4; ++i) Preferences::SetInt("i" + std::to_string(i), ints[i]);
  for (int i = 0; i < 9; ++i) Preferences::SetFloat("f" + std::to_string(i), floats[i]);
  Restart();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Preferences::GetInt("i" + std::to_string(i)), ints[i]);
  // Bits are compared because -0.0f == 0.0f holds although their sign bits differ. The fallback 42
  // is not among the values, so a lost key cannot pass.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::GetFloat("f" + std::to_string(i), 42.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  // 0.3f is not exactly 0.3, and printed with more digits it reads 0.30000001. That text also
  // contains "0.3", so the second search is needed to rule it out.
  EXPECT_NE(Slurp(File()).find("0.3"), std::string::npos);
  EXPECT_EQ(Slurp(File()).find("0.30000001"), std::string::npos) << "floats stay readable";
}

TEST_F(PreferencesTest, DeleteAllEmptiesEveryKeyAndStaysEmptyAfterARestart) {
  Preferences::SetFloat("Themes", 0.5f);
  Preferences::SetInt("Nebula", 2);
  Preferences::SetInt("someone else's key", 1);
  // Flushing first puts the keys on disk, so the restart below proves that DeleteAll also replaced
  // the saved content.
  Preferences::Flush();
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("Themes"));
  EXPECT_FALSE(Preferences::HasKey("someone else's key"));
  Restart();
  EXPECT_FALSE(Preferences::HasKey("Themes"));
  EXPECT_FALSE(Preferences::HasKey("Nebula"));
  EXPECT_FALSE(Preferences::HasKey("someone else's key"));
}

// The file is written by Flush, once for all of a frame's changes, and not at all in a frame
// without changes. A marker written over the file shows whether a flush rewrote it.
TEST_F(PreferencesTest, FlushWritesOncePerChangedFrameAndNeverWhenNothingChanged) {
  const std::string marker = "marker: not written since";
  Preferences::SetInt("FireType", 1);
  Preferences::SetFloat("Vfx", 0.5f);
  EXPECT_FALSE(std::filesystem::exists(File())) << "a change alone writes nothing";
  Preferences::Flush();
  ASSERT_TRUE(std::filesystem::exists(File()));
  Spit(File(), marker);

  Preferences::Flush();
  EXPECT_EQ(Slurp(File()), marker) << "nothing changed";
  Preferences::SetInt("FireType", 1);
  Preferences::SetFloat("Vfx", 0.5f);
  Preferences::DeleteKey("not there");
  Preferences::Flush();
  EXPECT_EQ(Slurp(File()), marker) << "writing the same values is no change";

  // One key changes, yet both must appear in the file. The marker had replaced the old content, so
  // Vfx can only come from the values in memory.
  Preferences::SetInt("FireType", 0);
  EXPECT_EQ(Slurp(File()), marker);
  Preferences::Flush();
  const std::string written = Slurp(File());
  EXPECT_NE(written.find("\"FireType\": 0"), std::string::npos) << written;
  EXPECT_NE(written.find("\"Vfx\": 0.5"), std::string::npos) << written;

  Spit(File(), marker);
  Preferences::Close();
  EXPECT_EQ(Slurp(File()), marker) << "closing a clean store writes nothing";
  Preferences::Flush();
  EXPECT_EQ(Slurp(File()), marker) << "a flush with no store open opens none";
}

TEST_F(PreferencesTest, UnflushedChangesAreWrittenOnClose) {
  Preferences::SetInt("Radiance", 9);
  // Closing explicitly tests Close on its own; Restart alone would leave the saving to Open.
  Preferences::Close();
  Restart();
  EXPECT_EQ(Preferences::GetInt("Radiance"), 9);
}

TEST_F(PreferencesTest, ProcessExitWritesWhatIsUnsaved) {
  GTEST_FLAG_SET(death_test_style, "fast");  // fork here, so the child has this test's store
  // std::exit in the forked child skips TearDown and the fixture's destructor, so the save must
  // happen during process exit, and the child does not remove the folder it shares with the
  // parent.
  EXPECT_EXIT(
      {
        Preferences::SetInt("Nebula", 2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The child changed its own copy of memory, so the parent has to reload the file. The parent's
  // store has no changes, so reopening does not overwrite what the child saved.
  Restart();
  EXPECT_EQ(Preferences::GetInt("Nebula"), 2);
}

TEST_F(PreferencesTest, FirstUseOpensTheDataFolderAndTheFirstWriteCreatesIt) {
  storage_test::ScopedUmask openUmask(0);
  // SetUp opened a store on another folder. It must be closed before the override is set, so that
  // HasKey is the first use and opens the data folder.
  Preferences::Close();
  DataDirectory::Set(dir / "home/.local/share/quorvel");
  EXPECT_FALSE(Preferences::HasKey("Camera"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "reading creates nothing";
  Preferences::SetFloat("Camera", 6.0f);
  Preferences::Flush();
  EXPECT_EQ(storage_test::ModeOf(dir / "home/.local/share/quorvel"), 0700u);
  EXPECT_EQ(storage_test::ModeOf(dir / "home/.local/share/quorvel/preferences.json"), 0600u);
}

TEST_F(PreferencesTest, UnreadableFileIsSetAsideWithOneWarningAndDefaultsApply) {
  // Valid JSON is rejected too when a value does not fit: 3000000000 is above INT_MAX
  // (2147483647), and 1e300 fits a double but not a float.
  const std::string cases[] = {
      "{\"Themes\": 0.5, \"Nebula\": ",  // cut short
      "",
      "\xEF\xBB\xBF\x01\x02garbage",
      "[1, 2, 3]",
      "{\"Nebula\": \"blue\"}",
      "{\"Nebula\": 3000000000}",
      "{\"Nebula\": -3000000000}",
      "{\"Stars\": 1e300}",
      "{\"Stars\": 1e400}",  // past any double: the parser throws something else
      "{\"Stars\": null}",
  };
  int asideCount = 0;
  for (const std::string& content : cases) {
    Preferences::Close();
    Log::Clear();
    Spit(File(), content);
    Restart();
    // Files set aside earlier stay in the folder, so the suffix grows with each case: the first
    // gets -1, the tenth -10.
    ++asideCount;
    EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1) << content;
    EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0) << content;
    EXPECT_EQ(Log::CountContaining("Preferences file is unreadable"), 1) << content;
    // The first case holds a complete Themes entry before the cut, so this also shows that nothing
    // is taken from a partly read file.
    EXPECT_FALSE(Preferences::HasKey("Themes")) << content;
    EXPECT_EQ(Preferences::GetFloat("Stars", 1.0f), 1.0f) << content;
    EXPECT_FALSE(std::filesystem::exists(File())) << content;
    const auto aside = dir / ("preferences.json.unreadable-" + std::to_string(asideCount));
    EXPECT_EQ(Slurp(aside), content) << "the player's file is kept, never overwritten";

    Preferences::SetFloat("Themes", 0.5f);
    Preferences::Flush();
    EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1) << "the fresh file is written quietly";
    std::filesystem::remove(File());
  }
}

TEST_F(PreferencesTest, FolderInPlaceOfTheFileIsSetAsideToo) {
  Preferences::Close();
  std::filesystem::create_directory(File());
  Restart();
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1);
  Preferences::SetInt("Swipe", 1);
  // A file cannot be renamed over a folder, so saving depends on the folder having been moved
  // away.
  EXPECT_TRUE(Preferences::Save());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "preferences.json.unreadable-1"));
}

TEST_F(PreferencesTest, FailedWriteWarnsOnceKeepsTheValuesAndRetriesOnTheNextChange) {
  // A regular file cannot have children, so creating blocker/data fails whatever permissions the
  // test runs with.
  Spit(dir / "blocker", "a file where the folder should be");
  Preferences::Open(dir / "blocker/data");
  Preferences::SetInt("Hue", 10);
  Preferences::Flush();
  EXPECT_EQ(Log::CountContaining("Could not save the preferences"), 1);
  Preferences::Flush();
  Preferences::Flush();
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1) << "not a warning every frame";
  EXPECT_EQ(Preferences::GetInt("Hue"), 10);
  // Flush does not retry a failed write until something changes, whereas Save tries at once, hence
  // the second warning.
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 2) << "an explicit save tries again";

  std::filesystem::remove(dir / "blocker");
  Preferences::SetInt("Saturation", -20);
  Preferences::Flush();
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 2);
  // Reopening drops the values in memory, so both reads below come from the file.
  Preferences::Open(dir / "blocker/data");
  EXPECT_EQ(Preferences::GetInt("Hue"), 10) << "the earlier change went out with the later one";
  EXPECT_EQ(Preferences::GetInt("Saturation"), -20);
}

TEST_F(PreferencesTest, CrashDuringAWriteKeepsThePreviousFile) {
  Preferences::SetFloat("Bloom", 0.3f);
  Preferences::Flush();
  const std::string before = Slurp(File());
  AtomicFile::FailRenamesForTest(true);
  Preferences::SetFloat("Bloom", 0.9f);
  Preferences::Flush();
  // The switch is process-wide, so it is turned off before TearDown closes the store and before
  // other tests write.
  AtomicFile::FailRenamesForTest(false);
  EXPECT_EQ(Slurp(File()), before);
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1);
}

}  // namespace
