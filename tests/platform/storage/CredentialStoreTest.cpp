/*
 * Exercises CredentialStore on a data directory inside a temporary folder: storing and clearing by
 * key, file modes, independence from Preferences, and keeping secrets out of the log. The
 * directory setting, the log, the preferences and the rename switch are all static state, so SetUp
 * and TearDown put them into a known condition around each test. Log entries are captured without
 * echo, and the tests count and search them.
 */
#include "platform/storage/CredentialStore.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"

using namespace platform;
using storage_test::ModeOf;
using storage_test::Slurp;
using storage_test::Spit;

namespace {

// Holds a two-byte UTF-8 character, so a match also shows that text beyond ASCII survives the
// round trip.
constexpr const char* kSecret = "correct horse \xC3\xA9 battery";

class CredentialStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Entries from an earlier test would otherwise add to the counts checked here.
    Log::Clear();
    DataDirectory::Set(data);
  }
  void TearDown() override {
    AtomicFile::FailRenamesForTest(false);
    // Preferences is closed while the data directory still points at the temporary folder;
    // resetting the directory first would have the close run against another one.
    Preferences::Close();
    DataDirectory::Set({});
    Log::SetEcho(true);
  }
  // No captured log line holds the secret.
  static void ExpectSecretNotLogged(const std::string& secret) {
    // Goes through everything logged since SetUp, so one call at the end of a test covers all its
    // steps.
    for (const auto& e : Log::Entries())
      EXPECT_EQ(e.text.find(secret), std::string::npos) << "leaked in: " << e.text;
  }

  storage_test::TempDir dir;
  // Initialised from dir, which therefore has to be declared first. This is only a path: the
  // folder does not exist until something creates it, which lets a test check the mode it is
  // created with.
  std::filesystem::path data = dir / "data";
};

TEST_F(CredentialStoreTest, SetGetClearByKey) {
  EXPECT_EQ(CredentialStore::Get("password"), "");
  ASSERT_TRUE(CredentialStore::Set("password", kSecret));
  ASSERT_TRUE(CredentialStore::Set("token", "t0k3n"));
  EXPECT_EQ(CredentialStore::Get("password"), kSecret);
  EXPECT_EQ(CredentialStore::Get("token"), "t0k3n");

  ASSERT_TRUE(CredentialStore::Clear("password"));
  EXPECT_EQ(CredentialStore::Get("password"), "");
  EXPECT_EQ(CredentialStore::Get("token"), "t0k3n");
  ASSERT_TRUE(CredentialStore::Set("token", ""));
  EXPECT_EQ(CredentialStore::Get("token"), "") << "an empty secret clears the entry";
  EXPECT_TRUE(CredentialStore::Clear("never set"));
  // Reading an absent key or clearing one that was never set is normal use and must not warn.
  EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 0);
}

TEST_F(CredentialStoreTest, FileIsOwnerOnlyWhateverTheUmask) {
  storage_test::ScopedUmask openUmask(0);
  ASSERT_TRUE(CredentialStore::Set("password", kSecret));
  EXPECT_EQ(ModeOf(CredentialStore::File()), 0600u);
  EXPECT_EQ(ModeOf(data), 0700u);
  ASSERT_TRUE(CredentialStore::Set("password", "changed"));
  EXPECT_EQ(ModeOf(CredentialStore::File()), 0600u) << "a rewrite keeps it private";
}

TEST_F(CredentialStoreTest, SettingsResetLeavesTheCredentialsAlone) {
  ASSERT_TRUE(CredentialStore::Set("password", kSecret));
  const std::string before = Slurp(CredentialStore::File());
  Preferences::SetInt("Radiance", 3);
  Preferences::Flush();
  Preferences::DeleteAll();
  // Writes the reset out before the credential file is compared byte for byte with its earlier
  // content.
  Preferences::Flush();
  Preferences::Close();
  EXPECT_EQ(Slurp(CredentialStore::File()), before);
  EXPECT_EQ(CredentialStore::Get("password"), kSecret);
  EXPECT_EQ(Slurp(data / "preferences.json").find(kSecret), std::string::npos);
}

TEST_F(CredentialStoreTest, SecretNeverReachesTheLogOnAnyFailure) {
  // A damaged file: parse errors quote the text they choke on, so they must not be passed on.
  ASSERT_TRUE(AtomicFile::CreateDirectories(data).ok());
  // The closing quote and brace are left out, so parsing breaks off inside the very string that
  // holds the secret.
  Spit(CredentialStore::File(), std::string("{\"password\": \"") + kSecret);
  EXPECT_EQ(CredentialStore::Get("password"), "");
  EXPECT_EQ(Log::CountContaining("Credential file is unreadable"), 1);
  EXPECT_TRUE(std::filesystem::exists(data / "credentials.json.unreadable-1"));
  // A number past any double ends the parse with another error, one that quotes the number.
  Spit(CredentialStore::File(), std::string("{\"password\": \"") + kSecret + "\", \"pin\": 9e999}");
  EXPECT_EQ(CredentialStore::Get("password"), "");
  EXPECT_TRUE(std::filesystem::exists(data / "credentials.json.unreadable-2"));
  ExpectSecretNotLogged("9e999");

  // A write that fails midway, and a secret that is not text.
  AtomicFile::FailRenamesForTest(true);
  EXPECT_FALSE(CredentialStore::Set("password", kSecret));
  AtomicFile::FailRenamesForTest(false);
  // The bytes FF and FE never occur in valid UTF-8.
  const std::string notText = "p\xFF\xFEss";
  EXPECT_FALSE(CredentialStore::Set("password", notText));
  // One message for the failed rename and one for the refused text; they name the key, not the
  // value.
  EXPECT_EQ(Log::CountContaining("Could not store the credential \"password\""), 2);
  EXPECT_EQ(CredentialStore::Get("password"), "");

  ExpectSecretNotLogged(kSecret);
  ExpectSecretNotLogged(notText);
}

}  // namespace
