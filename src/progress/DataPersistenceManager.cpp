/*
 * Moves one GameData record between the save file and the scene's IDataPersistence components.
 * Start builds the file handler, collects the components and loads; SaveGame gathers their state
 * back into the record and writes it.
 */
#include "progress/DataPersistenceManager.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "progress/SaveManager.h"

namespace quorvel {

using platform::Log;

platform::InstanceSlot<DataPersistenceManager> DataPersistenceManager::Instance;

void DataPersistenceManager::Awake() {
  Instance.Set(this);
}

void DataPersistenceManager::Start() {
  dataHandler_ = std::make_unique<FileDataHandler>(platform::DataDirectory::Path().string(),
                                                   fileName, useEncryption, encryptionCode);
  // The list must be filled before LoadGame walks it. It is not refreshed later, so a component
  // created afterwards is neither loaded nor saved here.
  FindAllData();
  LoadGame();
}

void DataPersistenceManager::OnApplicationQuit() {
  SaveGame();
}

void DataPersistenceManager::LoadGame() {
  if (!dataHandler_) {
    Log::Warning(kNotLoadedWarning);
    return;
  }
  std::optional<GameData> data = dataHandler_->Load();
  if (data) {
    gameData_ = std::move(*data);
  } else {
    NewGame();
  }
  loaded_ = true;
  for (IDataPersistence* component : dataPersistenceObjects_) component->LoadData(gameData_);
}

void DataPersistenceManager::SaveGame() {
  // loaded_ also vouches for dataHandler_, since LoadGame sets it only after finding a handler.
  if (!loaded_) {
    Log::Warning(kNotLoadedWarning);
    return;
  }
  // Components write into the record already held, so a field that none of them touches keeps its
  // loaded value.
  for (IDataPersistence* component : dataPersistenceObjects_) component->SaveData(gameData_);
  dataHandler_->Save(gameData_);
}

void DataPersistenceManager::DeleteSavedData() {
  if (!dataHandler_) {
    Log::Warning(kNotLoadedWarning);
    return;
  }
  const std::filesystem::path path = dataHandler_->GetFilePath();
  std::error_code ec;
  // A failed lookup also gives false, and the call then ends with nothing deleted.
  if (!std::filesystem::exists(path, ec)) return;
  // Preferences and credentials are cleared only after the file is gone, so a failed delete leaves
  // them as they were.
  if (!std::filesystem::remove(path, ec)) {
    Log::Warning("Could not delete the save file " + path.filename().string() + ": " +
                 ec.message());
    return;
  }
  platform::Preferences::DeleteAll();
  platform::CredentialStore::Clear(SaveManager::kPasswordCredentialKey);
  platform::CredentialStore::Clear(SaveManager::kEmailCredentialKey);
  platform::SceneManager::LoadScene(std::string(kMainGameScene));
}

void DataPersistenceManager::NewGame() {
  gameData_ = GameData{};
}

void DataPersistenceManager::FindAllData() {
  dataPersistenceObjects_ = scene().FindObjectsOfType<IDataPersistence>();
}

}  // namespace quorvel
