/*
 * Drives saving and loading through a built game: a record is put into the save file or left out,
 * the first frame loads it into the profile, and the file is read back after a save, a quit or a
 * delete. Until that first frame the manager refuses to write, so the scene's starting values
 * cannot replace the player's file. Some tests build the scene by hand instead of calling
 * StartGame(), because they have to act between the build and the first frame.
 */
#include "progress/DataPersistenceManager.h"

#include <gtest/gtest.h>

#include "platform/storage/CredentialStore.h"
#include "progress/PlayerSettings.h"
#include "progress/PreferenceKeys.h"
#include "progress/ProgressFixture.h"

using namespace progress_test;
using platform::Log;
using platform::LogLevel;
using platform::Preferences;
using quorvel::DataPersistenceManager;
using quorvel::FileDataHandler;
using quorvel::GameData;
using quorvel::PreferenceKeys;

namespace {

class DataPersistenceManagerTest : public ProgressFixture {
 protected:
  // Stars, magnet and _id differ from those of a new GameData, so a test can tell a loaded record
  // from a fresh game.
  static GameData Progress() {
    GameData d;
    d.stars = 42;
    d.highScore = 9000;
    d.magnet = true;
    d._id = "Nova";
    return d;
  }
};

TEST_F(DataPersistenceManagerTest, NoSaveFileGivesANewGameAndWritesNothing) {
  scene->BeginBuild();
  BuildGame(*scene);
  profile->stars = 7;  // what the scene set before the first frame
  profile->id = "Scene";
  scene->EndBuild();
  Step();
  EXPECT_TRUE(manager->loaded());
  EXPECT_EQ(profile->stars, 0);
  EXPECT_EQ(profile->id, "");
  EXPECT_EQ(manager->gameData(), GameData{});
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the file first appears at a save";
  EXPECT_EQ(Log::Entries().size(), 0u);
}

TEST_F(DataPersistenceManagerTest, SavesAndQuitWriteTheProfileIntoTheFile) {
  StartGame();
  profile->stars = 5;
  profile->ManualSave();
  EXPECT_EQ(FileRecord()->stars, 5);
  profile->stars = 6;
  // Stars were set to 6 without a manual save, so the 6 found in the file comes from the shutdown.
  engine.Shutdown();
  EXPECT_EQ(FileRecord()->stars, 6) << "quitting saves";
}

TEST_F(DataPersistenceManagerTest, SaveBeforeTheFirstFrameIsIgnoredWithAWarning) {
  WriteRecord(Progress());
  const std::string before = Slurp(SaveFile());
  scene->BeginBuild();
  BuildGame(*scene);
  scene->EndBuild();
  profile->ManualSave();  // the profile still holds the scene's values, not the file's
  EXPECT_EQ(Slurp(SaveFile()), before);
  EXPECT_EQ(Log::Count(LogLevel::Warning, DataPersistenceManager::kNotLoadedWarning), 1);

  Step();
  EXPECT_EQ(profile->stars, 42);
  // Now that the file has been loaded, the same call writes. The whole record is compared, so a
  // field lost on the way in or out would show, and the count of 1 shows that no second warning
  // came.
  profile->ManualSave();
  EXPECT_EQ(*FileRecord(), Progress());
  EXPECT_EQ(Log::Count(LogLevel::Warning, DataPersistenceManager::kNotLoadedWarning), 1);
}

TEST_F(DataPersistenceManagerTest, QuitBeforeTheFirstFrameKeepsTheFile) {
  WriteRecord(Progress());
  const std::string before = Slurp(SaveFile());
  scene->BeginBuild();
  BuildGame(*scene);
  scene->EndBuild();
  // Quitting also saves, and at this point that would write the scene's values; the warning shows
  // that the save was tried and refused.
  engine.Shutdown();
  EXPECT_EQ(Slurp(SaveFile()), before);
  EXPECT_EQ(Log::Count(LogLevel::Warning, DataPersistenceManager::kNotLoadedWarning), 1);
}

// Every way a save file can be unusable: the info line, a new game, the file left alone, and
// the next save keeping it under another name.
TEST_F(DataPersistenceManagerTest, UnreadableSaveFileIsANewGameAndIsKeptAside) {
  struct Case {
    const char* what;
    bool scrambledFile;  // how the file was written
    bool scrambledGame;  // how the game reads it
    std::string fileKey;
    std::string bytes;  // raw file content when not written from a record
  };
  const std::string kWritten;
  const Case cases[] = {
      {"empty file", false, false, "Vela", ""},
      {"not JSON", false, false, "Vela", "stars=42"},
      {"cut short", false, false, "Vela", "{\n    \"yellow\": true,\n    \"stars\": 4"},
      {"not a record", false, false, "Vela", "[1, 2, 3]"},
      {"not UTF-8", false, false, "Vela", "{\"_id\": \"\xFF\xFE\"}"},
      {"not UTF-8, scrambled", false, true, "Vela", "{\"_id\": \"\xFF\xFE\"}"},
      {"scrambled, read plain", true, false, "Vela", kWritten},
      {"plain, read scrambled", false, true, "Vela", kWritten},
      {"scrambled with another key", true, true, "Lyra", kWritten},
      {"a folder, not a file", false, false, "Vela", kWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = &engine.LoadEmptyScene("Between");  // the last case's game goes without saving
    Log::Clear();
    // The last case left its kept copy here; without the wipe the name ending in -1 would already
    // be taken.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The folder and the empty file are recognised by their names in the table, so renaming either
    // row changes what is set up. Rows with raw bytes are written as they are; the rest go through
    // a FileDataHandler with the row's own scrambling and key.
    if (std::string(c.what) == "a folder, not a file") {
      std::filesystem::create_directories(SaveFile() / "inside");
    } else if (!c.bytes.empty() || std::string(c.what) == "empty file") {
      Spit(SaveFile(), c.bytes);
    } else {
      FileDataHandler(data.string(), std::string(DataPersistenceManager::kSaveFileName),
                      c.scrambledFile, c.fileKey)
          .Save(Progress());
    }
    const bool wasFolder = std::filesystem::is_directory(SaveFile());
    const std::string before = wasFolder ? "" : Slurp(SaveFile());

    scene = &engine.LoadEmptyScene("Test");
    // Set before StartGame(), which builds the manager that reads the file.
    useEncryption = c.scrambledGame;
    StartGame();
    EXPECT_EQ(Log::Count(LogLevel::Info, FileDataHandler::kLoadErrorLog), 1);
    EXPECT_EQ(manager->gameData(), GameData{});
    EXPECT_EQ(profile->stars, 0);
    EXPECT_FALSE(profile->magnet);
    if (!wasFolder) {
      EXPECT_EQ(Slurp(SaveFile()), before) << "loading leaves the file alone";
    }

    // The bad file is moved at this save, not at the load: the old bytes go to the kept name and a
    // new, readable record takes their place.
    profile->stars = 3;
    profile->ManualSave();
    const auto kept = data / (std::string(DataPersistenceManager::kSaveFileName) + ".unreadable-1");
    ASSERT_TRUE(std::filesystem::exists(kept));
    if (!wasFolder) {
      EXPECT_EQ(Slurp(kept), before);
    }
    ASSERT_TRUE(FileRecord());
    EXPECT_EQ(FileRecord()->stars, 3);
  }
}

TEST_F(DataPersistenceManagerTest, DeleteWithoutASaveFileDoesNothing) {
  // The main scene is registered empty, so a reload would leave a scene without the Persistence
  // object that is looked up below.
  engine.RegisterScene(std::string(DataPersistenceManager::kMainGameScene),
                       [](platform::Scene&) {});
  StartGame();
  Preferences::SetInt(PreferenceKeys::kRadiance, 4);
  platform::CredentialStore::Set(quorvel::SaveManager::kPasswordCredentialKey, "s3cret");
  manager->DeleteSavedData();
  Step();
  EXPECT_NE(engine.activeScene()->Find("Persistence"), nullptr) << "no reload";
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance), 4);
  EXPECT_EQ(platform::CredentialStore::Get(quorvel::SaveManager::kPasswordCredentialKey), "s3cret");
}

TEST_F(DataPersistenceManagerTest, DeleteRemovesFileSettingsAndPasswordThenReloadsTheGame) {
  engine.RegisterScene(std::string(DataPersistenceManager::kMainGameScene),
                       [this](platform::Scene& s) {
                         s.CreateObject("Settings").AddComponent<quorvel::PlayerSettings>();
                         BuildGame(s);
                       });
  WriteRecord(Progress());
  engine.LoadSceneNow(std::string(DataPersistenceManager::kMainGameScene));
  Step();
  ASSERT_EQ(profile->stars, 42);
  profile->SetPassword("s3cret");
  profile->ManualSave();
  Preferences::SetInt(PreferenceKeys::kRadiance, 4);
  Preferences::SetInt("SomeoneElsesKey", 1);
  engine.activeScene()->CreateObject("Marker");  // only the old scene has it

  manager->DeleteSavedData();
  Step();  // the reload happens at the end of this frame
  EXPECT_EQ(engine.activeScene()->Find("Marker"), nullptr) << "a fresh MainGame";
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  // -1 would mean a missing key; 0 shows that the new scene has already stored the default. The
  // other key stays gone, so the delete also clears preferences that the game does not own.
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance, -1), 0) << "its default again";
  EXPECT_FALSE(Preferences::HasKey("SomeoneElsesKey"));
  EXPECT_EQ(platform::CredentialStore::Get(quorvel::SaveManager::kPasswordCredentialKey), "");
  Step();  // the new scene's first frame
  EXPECT_EQ(profile->stars, 0);
  EXPECT_EQ(profile->GetPassword(), "");
}

}  // namespace
