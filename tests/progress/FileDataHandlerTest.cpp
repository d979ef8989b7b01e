/*
 * Writes a GameData record to disk and reads it back, plain and scrambled, then checks what
 * happens when the storage or the content fails. The fixture hands out handlers on one temporary
 * folder; tests plant raw bytes with Spit and judge the outcome through Slurp, Load and the log.
 * The log and the AtomicFile failure switches are static state shared by all tests, so the fixture
 * resets them around each one. Save and Load report trouble through log lines and an empty result
 * instead of exceptions, and the failure tests count those lines.
 */
#include "progress/FileDataHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempDir.h"

using platform::Log;
using platform::LogLevel;
using quorvel::FileDataHandler;
using quorvel::GameData;
using storage_test::Slurp;
using storage_test::Spit;

namespace {

constexpr const char* kFile = "Quorvel.Dummies";
constexpr const char* kKey = "Vela";

class FileDataHandlerTest : public ::testing::Test {
 protected:
  // Clearing the log here lets a test expect exact entry counts, whatever ran before it.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  // The failure switches outlive the fixture object, so they are turned off here even when an
  // ASSERT ends a test early; otherwise the saves of later tests would fail.
  void TearDown() override {
    platform::AtomicFile::FailRenamesForTest(false);
    platform::AtomicFile::FailMoveAsideForTest(false);
    Log::SetEcho(true);
  }
  // Each call builds a new handler on the same path, so a Load through it can rely only on what
  // reached the disk.
  [[nodiscard]] FileDataHandler Handler(bool scrambled, std::string key = kKey) const {
    return FileDataHandler(dir.path().string(), kFile, scrambled, std::move(key));
  }
  [[nodiscard]] std::filesystem::path File() const { return dir / kFile; }

  // Values differ from the defaults so that a dropped member shows up, and highScore sits at the
  // top of the int range. The password stays unset because ToJson writes it blank, so a value
  // would not survive the round trip.
  static GameData Sample(std::string name) {
    GameData d;
    d.yellow = d.tie = d.beam = d.lightSpeed = d.singularity = true;
    d.stars = 1234;
    d.highScore = 2147483647;
    d._id = std::move(name);
    d._saveId = 99;
    d.email = "pilot@example.org";
    d.ads = -7;
    return d;
  }

  // GoogleTest creates a new fixture object per test, so every test starts with a folder of its
  // own.
  storage_test::TempDir dir;
};

// Number of UTF-16 units the UTF-8 text would take.
size_t Utf16Length(const std::string& utf8) {
  // Expects valid UTF-8. Continuation bytes (10xxxxxx) add nothing, a lead byte from 0xF0 up adds
  // two for a surrogate pair, and other bytes add one. The rocket F0 9F 9A 80 gives 2+0+0+0 = 2
  // units, and C3 AB gives 1.
  size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

TEST_F(FileDataHandlerTest, RoundTripsPlainAndScrambledWithAnyPlayerName) {
  const std::string names[] = {
      "Nova",
      "Zo\xC3\xAB \xC3\x98rsted \xE5\x8C\x97\xE4\xBA\xAC",  // Latin-1, CJK
      "\xF0\x9F\x9A\x80 Pilot \xF0\x9F\x91\xBE",            // two emoji (non-BMP)
      "tab\tquote\"back\\slash",
  };
  for (bool scrambled : {false, true}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(std::string(scrambled ? "scrambled " : "plain ") + name);
      FileDataHandler handler = Handler(scrambled);
      handler.Save(Sample(name));
      std::string bytes = Slurp(File());
      EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "no byte-order mark";
      if (scrambled) {
        EXPECT_EQ(bytes.find("pilot@example.org"), std::string::npos);
        // Scrambling replaces each UTF-16 unit with exactly one other unit, so the count must
        // match even though the text differs.
        EXPECT_EQ(Utf16Length(bytes), Utf16Length(Sample(name).ToJson()));
      } else {
        EXPECT_EQ(bytes, Sample(name).ToJson());
      }
      // Reading goes through a second handler, so nothing remembered by the first one can make the
      // comparison pass.
      std::optional<GameData> read = Handler(scrambled).Load();
      ASSERT_TRUE(read);
      EXPECT_EQ(*read, Sample(name));
    }
  }
  EXPECT_EQ(Log::Entries().size(), 0u);
}

TEST_F(FileDataHandlerTest, ScramblingIsItsOwnInverseAndKeepsEveryUnitsClass) {
  // Each UTF-16 unit is XORed with the key character at its position, the key repeating. With
  // "Vela", 0x41 ^ 0x56 = 0x17 and 0x42 ^ 0x65 = 0x27. An ASCII key changes only the low seven
  // bits, so a surrogate stays in its own half of the pair and the result can still be written as
  // UTF-8.
  FileDataHandler handler = Handler(true);
  // 'A' ^ 'V' and 'B' ^ 'e' give control characters; the zero unit survives too.
  EXPECT_EQ(handler.EncryptionDecrypt("AB"), std::string("\x17\x27"));
  // 'V' ^ 'V' is 0 and 0 ^ 'e' is 'e'. The explicit length 2 keeps the zero from ending the string
  // early.
  EXPECT_EQ(handler.EncryptionDecrypt(std::string("V\0", 2)), std::string("\0e", 2));
  const std::string text = "{\"_id\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80\"}";
  std::string scrambled = handler.EncryptionDecrypt(text);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(Utf16Length(scrambled), Utf16Length(text));
  EXPECT_EQ(handler.EncryptionDecrypt(scrambled), text);
  // The byte 0xFF never occurs in UTF-8, so there are no units to scramble and the call throws.
  EXPECT_THROW((void)handler.EncryptionDecrypt("\xFF"), std::invalid_argument);
  EXPECT_THROW(Handler(true, ""), std::invalid_argument);
  EXPECT_THROW(Handler(true, "V\xC3\xA9la"), std::invalid_argument);
  EXPECT_NO_THROW(Handler(false, "")) << "the key only matters when scrambling";
}

// A missing file is the normal first start: Load returns an empty optional and logs nothing,
// unlike a file that exists but is refused.
TEST_F(FileDataHandlerTest, MissingFileIsNoRecordAndNoLogLine) {
  EXPECT_FALSE(Handler(false).Load());
  EXPECT_FALSE(Handler(true).Load());
  EXPECT_EQ(Log::Entries().size(), 0u);
}

TEST_F(FileDataHandlerTest, ByteOrderMarkDecidesTheEncoding) {
  const std::string json = R"({"stars": 5, "_id": "N)"
                           "\xC3\xB6"
                           R"(va"})";
  // For the ASCII part, UTF-16 is each character plus a zero byte, placed after it in
  // little-endian order and before it in big-endian order.
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (char c : std::string(R"({"stars": 5, "_id": "N)")) {
    utf16le += std::string{c, '\0'};
    utf16be += std::string{'\0', c};
  }
  // Five units of two bytes make the length 10, which must be given because the literal contains
  // zeros. The letter U+00F6 is F6 00 here, 00 F6 in the big-endian text and C3 B6 in UTF-8.
  utf16le += std::string("\xF6\0v\0a\0\"\0}\0", 10);
  utf16be += std::string("\0\xF6\0v\0a\0\"\0}", 10);
  for (const std::string& bytes : {"\xEF\xBB\xBF" + json, utf16le, utf16be}) {
    Spit(File(), bytes);
    std::optional<GameData> read = Handler(false).Load();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stars, 5);
    EXPECT_EQ(read->_id, "N\xC3\xB6va");
  }
}

TEST_F(FileDataHandlerTest, FirstSaveCreatesMissingFolders) {
  FileDataHandler handler((dir / "a" / "b" / "c").string(), kFile, false, kKey);
  handler.Save(Sample("Nova"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "a" / "b" / "c" / kFile));
  EXPECT_EQ(handler.GetFilePath(), (dir / "a" / "b" / "c" / kFile).string());
}

TEST_F(FileDataHandlerTest, SaveInterruptedBeforeTheRenameLeavesThePreviousFile) {
  for (bool scrambled : {false, true}) {
    // The log is emptied on each pass so that the count of 1 below holds for the scrambled pass as
    // well.
    Log::Clear();
    FileDataHandler handler = Handler(scrambled);
    handler.Save(Sample("Before"));
    const std::string before = Slurp(File());
    // New content takes effect only through the rename, so a failure there must leave the old
    // bytes untouched. Save logs the error and returns normally.
    platform::AtomicFile::FailRenamesForTest(true);
    handler.Save(Sample("After"));
    platform::AtomicFile::FailRenamesForTest(false);
    EXPECT_EQ(Log::Count(LogLevel::Error, FileDataHandler::kSaveErrorLog), 1);
    EXPECT_EQ(Slurp(File()), before);
    ASSERT_TRUE(handler.Load());
    EXPECT_EQ(handler.Load()->_id, "Before");
  }
}

TEST_F(FileDataHandlerTest, UnwritableFolderLogsTheSaveErrorAndGoesOn) {
  // A regular file stands where a parent folder is needed, so the folder cannot be created on any
  // platform, whatever rights the user has.
  Spit(dir / "blocker", "a file where the folder should be");
  FileDataHandler handler((dir / "blocker" / "data").string(), kFile, false, kKey);
  handler.Save(Sample("Nova"));
  EXPECT_EQ(Log::Count(LogLevel::Error, FileDataHandler::kSaveErrorLog), 1);
}

TEST_F(FileDataHandlerTest, UnreadableFileIsKeptUnderAnotherNameBeforeTheNextSave) {
  // The object is never closed, so parsing fails and Load gives no record.
  const std::string damaged = "{\"stars\": 4";
  Spit(File(), damaged);
  FileDataHandler handler = Handler(false);
  EXPECT_FALSE(handler.Load());
  EXPECT_EQ(Log::Count(LogLevel::Info, FileDataHandler::kLoadErrorLog), 1);
  EXPECT_EQ(Slurp(File()), damaged) << "loading never changes the file";

  handler.Save(Sample("Nova"));
  const auto kept = dir / (std::string(kFile) + ".unreadable-1");
  EXPECT_EQ(Slurp(kept), damaged);
  ASSERT_TRUE(handler.Load());
  // The file was read successfully just before, so this save overwrites it without setting a
  // second copy aside.
  handler.Save(Sample("Nova"));
  EXPECT_FALSE(std::filesystem::exists(dir / (std::string(kFile) + ".unreadable-2")))
      << "a readable file is simply replaced";
}

TEST_F(FileDataHandlerTest, SetAsideCopyGetsTheSaveFilesOwnMode) {
  Spit(File(), "{\"password\": \"hunter2\", \"stars\": \"x\"}");
  // Moving a file keeps its mode, so 0644 would follow the damaged text, password included, into
  // the kept copy unless the mode is set explicitly.
  std::filesystem::permissions(File(), std::filesystem::perms(0644));
  FileDataHandler handler = Handler(false);
  EXPECT_FALSE(handler.Load());
  handler.Save(Sample("Nova"));
  const auto kept = dir / (std::string(kFile) + ".unreadable-1");
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(storage_test::ModeOf(kept), platform::AtomicFile::kPrivateFile);
  EXPECT_EQ(storage_test::ModeOf(File()), platform::AtomicFile::kPrivateFile);
}

TEST_F(FileDataHandlerTest, AFailedSetAsideStillLetsTheSavesReplaceTheFile) {
  Spit(File(), "not a save");
  FileDataHandler handler = Handler(false);
  EXPECT_FALSE(handler.Load());
  // Keeping the damaged file is best effort: when it fails, a warning is logged and the save still
  // goes through, so the player's progress is not held up by it.
  platform::AtomicFile::FailMoveAsideForTest(true);
  handler.Save(Sample("First"));
  EXPECT_EQ(Log::Count(LogLevel::Error, FileDataHandler::kSaveErrorLog), 0);
  EXPECT_EQ(Log::CountContaining("could not be kept"), 1);
  EXPECT_EQ(Log::CountContaining("simulated"), 1) << "the warning says why";
  ASSERT_TRUE(handler.Load());
  EXPECT_EQ(handler.Load()->_id, "First");
  handler.Save(Sample("Second"));
  EXPECT_EQ(Log::Count(LogLevel::Error, FileDataHandler::kSaveErrorLog), 0);
  EXPECT_EQ(Handler(false).Load()->_id, "Second");
}

// Every refused file gets the load error line, then one line that names what was wrong and
// never repeats the file's text.
TEST_F(FileDataHandlerTest, ARefusedFileIsExplainedWithoutItsContent) {
  struct Case {
    std::string bytes;
    bool scrambled;
    std::string reason;
  };
  const std::string secret = "SECRETVALUE";
  // The two scrambled rows fail at different stages. Unscrambling the plain text turns '{' (0x7B)
  // ^ 'V' (0x56) into '-' (0x2D) and '"' into 'G', which is not JSON; the 0xFF row is refused
  // before any unscrambling. 99999999999 exceeds the int limit 2147483647, and 1e400 exceeds the
  // range of a double.
  const Case cases[] = {
      {"", false, "empty"},
      {"{\"_id\": \"" + secret, false, "not JSON"},
      {"[\"" + secret + "\"]", false, "not a JSON object"},
      {"{\"_id\": \"" + secret + "\", \"stars\": \"many\"}", false,
       "member \"stars\" is a string, not an integer"},
      {"{\"_id\": \"" + secret + "\", \"magnet\": 1}", false,
       "member \"magnet\" is a number, not a boolean"},
      {"{\"_id\": 7}", false, "member \"_id\" is a number, not a string"},
      {"{\"highScore\": 99999999999}", false, "member \"highScore\" is out of range"},
      {"{\"_id\": \"" + secret + "\", \"stars\": 1e400}", false, "a number too large"},
      {"{\"_id\": \"" + secret + "\"}", true, "not JSON"},
      {"\xFF" + secret, true, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Log::Clear();
    Spit(File(), c.bytes);
    EXPECT_FALSE(Handler(c.scrambled).Load());
    const auto& entries = Log::Entries();
    // This has to be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].text, FileDataHandler::kLoadErrorLog);
    EXPECT_EQ(entries[1].level, LogLevel::Info);
    EXPECT_TRUE(entries[1].text.starts_with(FileDataHandler::kLoadReasonLog)) << entries[1].text;
    EXPECT_NE(entries[1].text.find(c.reason), std::string::npos) << entries[1].text;
    EXPECT_EQ(entries[1].text.find(secret), std::string::npos) << entries[1].text;
    EXPECT_EQ(entries[1].text.find("e400"), std::string::npos) << entries[1].text;
  }
}

}  // namespace
