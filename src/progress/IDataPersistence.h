#pragma once

#include "progress/GameData.h"

namespace quorvel {

// A component whose state goes into the save record. The persistence manager finds these on
// its first frame and hands them the record after every load and before every save.
class IDataPersistence {
 public:
  virtual ~IDataPersistence() = default;
  // Take the saved state from the record.
  virtual void LoadData(const GameData& data) = 0;
  // Put the state into the record about to be written.
  virtual void SaveData(GameData& data) = 0;
};

}  // namespace quorvel
