#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/gameservices/GameServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "progress/DataPersistenceManager.h"
#include "progress/SaveManager.h"
#include "services/RecordingServices.h"
#include "services/TrophyManager.h"
#include "support/EngineFixture.h"

namespace progress_test {

using storage_test::Slurp;
using storage_test::Spit;

// An engine with its own data folder, preferences and a recording game-services client, and
// helpers that put the persistence manager and the profile into the scene.
class ProgressFixture : public testsupport::EngineFixture {
 public:
  ProgressFixture() {
    platform::Log::SetEcho(false);
    platform::DataDirectory::Set(data);
    platform::Preferences::Open(data);
    auto recorder = std::make_unique<services_test::RecordingServices>();
    services = recorder.get();
    platform::GameServices::Install(std::move(recorder));
  }

  void TearDown() override {
    EngineFixture::TearDown();
    platform::AtomicFile::FailRenamesForTest(false);
    platform::Preferences::Close();
    platform::GameServices::Reset();
    platform::DataDirectory::Set({});
    platform::Log::SetEcho(true);
  }

  // The persistence manager, the profile with its four (hidden) power-up buttons, and the
  // achievements facade when asked.
  void BuildGame(platform::Scene& s, bool withTrophies = true) {
    platform::GameObject& persistence = s.CreateObject("Persistence");
    manager = &persistence.AddComponent<quorvel::DataPersistenceManager>();
    manager->useEncryption = useEncryption;
    manager->encryptionCode = key;
    platform::GameObject& profileObject = s.CreateObject("Profile");
    profile = &profileObject.AddComponent<quorvel::SaveManager>();
    for (auto [name, ref] :
         {std::pair{"Magnet Button", &quorvel::SaveManager::magnetButton},
          std::pair{"Shield Button", &quorvel::SaveManager::shieldButton},
          std::pair{"Singularity Button", &quorvel::SaveManager::singularityButton},
          std::pair{"Beam Button", &quorvel::SaveManager::beamButton}}) {
      platform::GameObject& button = s.CreateObject(name);
      button.SetActive(false);
      profile->*ref = &button;
    }
    if (withTrophies) s.CreateObject("Trophies").AddComponent<quorvel::TrophyManager>();
  }

  // Builds the game into the test scene and runs its first frame.
  void StartGame(bool withTrophies = true) {
    scene->BeginBuild();
    BuildGame(*scene, withTrophies);
    scene->EndBuild();
    Step();
  }

  [[nodiscard]] std::filesystem::path SaveFile() const {
    return data / std::string(quorvel::DataPersistenceManager::kSaveFileName);
  }
  // The record now in the save file, read the way the game reads it.
  [[nodiscard]] std::optional<quorvel::GameData> FileRecord() const {
    quorvel::FileDataHandler handler(data.string(),
                                     std::string(quorvel::DataPersistenceManager::kSaveFileName),
                                     useEncryption, key);
    return handler.Load();
  }
  void WriteRecord(const quorvel::GameData& record) const {
    quorvel::FileDataHandler handler(data.string(),
                                     std::string(quorvel::DataPersistenceManager::kSaveFileName),
                                     useEncryption, key);
    handler.Save(record);
  }

  storage_test::TempDir dir;
  std::filesystem::path data = dir / "data";
  bool useEncryption = false;
  std::string key = "Vela";
  services_test::RecordingServices* services = nullptr;
  quorvel::DataPersistenceManager* manager = nullptr;
  quorvel::SaveManager* profile = nullptr;
};

}  // namespace progress_test
