#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "progress/GameData.h"

namespace quorvel {

// Reads and writes the save file: the record's pretty-printed JSON, optionally XOR-scrambled
// with a short key, as UTF-8 in the data folder. Nothing here throws: a file we cannot use
// reads as no record, and a failed write leaves the previous file as it was (writes go through
// a temporary file and a rename). A file that failed to load is kept under another name before
// the next save replaces it, so a damaged save is never lost silently.
class FileDataHandler {
 public:
  static constexpr std::string_view kLoadErrorLog = "Error while loading data";
  // Follows the load error line with what was wrong (never the file's content).
  static constexpr std::string_view kLoadReasonLog = "The save file was refused: ";
  static constexpr std::string_view kSaveErrorLog =
      "Error occured when trying to save data to file: ";
  // An unreadable save file is renamed "NAME.unreadable-N" before it is replaced.
  static constexpr std::string_view kSetAsideSuffix = "unreadable";

  // Touches no file. With scrambling on, the key must be ASCII letters (std::invalid_argument
  // otherwise: it is a configuration error, and a key outside ASCII would make files that do
  // not decode).
  FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption,
                  std::string encryptionCode);

  // The record in the file; no record when there is no file (silently) or when it cannot be
  // read, unscrambled or parsed (the load error line, then one that says why).
  [[nodiscard]] std::optional<GameData> Load();
  // Writes the whole record; a failure is logged at error level and goes no further.
  void Save(const GameData& data);
  [[nodiscard]] std::string GetFilePath() const;

  // XORs every 16-bit unit of the text's UTF-16 form with the key's unit at the same position
  // (modulo the key length); applying it twice gives back the input. Throws
  // std::invalid_argument when the text is not valid UTF-8.
  [[nodiscard]] std::string EncryptionDecrypt(std::string_view data) const;

 private:
  // Renames the file the last Load refused, before a save replaces it; logs what came of it.
  void KeepUnreadableFile(const std::filesystem::path& path);

  std::string dataDirPath_;
  std::string dataFileName_;
  bool useEncryption_;
  const std::string encryptionCode_;
  bool fileUnreadable_ = false;  // the last Load found a file it could not use
};

}  // namespace quorvel
