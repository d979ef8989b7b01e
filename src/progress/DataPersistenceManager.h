#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "progress/FileDataHandler.h"
#include "progress/GameData.h"
#include "progress/IDataPersistence.h"

namespace quorvel {

// Owns the scene's one save record and the save file. Reads the file on the first frame and
// hands the record to every saved component; writes it when asked and when the game quits.
// A save asked for before the first frame's load is ignored (with a warning), so it can never
// write a new game's defaults over the player's real file.
class DataPersistenceManager : public platform::Component {
 public:
  static constexpr std::string_view kSaveFileName = "Quorvel.Dummies";
  static constexpr std::string_view kMainGameScene = "MainGame";
  static constexpr std::string_view kNotLoadedWarning =
      "Save data request ignored: the save file has not been loaded yet";

  // The manager of the scene loaded last.
  static platform::InstanceSlot<DataPersistenceManager> Instance;

  // "File Storage Config"
  std::string fileName{kSaveFileName};
  bool useEncryption = false;
  std::string encryptionCode = "Vela";  // ASCII letters; a file needs the key it was written with

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  // Reads the file (a new game when there is none or it is unreadable) and hands the record
  // to the saved components.
  void LoadGame();
  // Collects the components' state into the record and writes the file.
  void SaveGame();
  // Deletes the save file, every preference and the stored password, then reloads the game.
  // Does nothing when there is no save file.
  void DeleteSavedData();

  // Reads for tests and tools.
  [[nodiscard]] bool loaded() const { return loaded_; }
  [[nodiscard]] const GameData& gameData() const { return gameData_; }
  [[nodiscard]] const FileDataHandler* dataHandler() const { return dataHandler_.get(); }

 private:
  void NewGame();
  void FindAllData();

  std::vector<IDataPersistence*> dataPersistenceObjects_;
  std::unique_ptr<FileDataHandler> dataHandler_;
  GameData gameData_;
  bool loaded_ = false;
};

}  // namespace quorvel
