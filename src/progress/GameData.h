#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The save record: everything the save file holds, one public field per JSON member, in the
// order the file lists them. A fresh record is a new game. The member names (`beam`,
// `lightSpeed`, `_id`, ...) are the file format and stay as they are.
class GameData {
 public:
  bool yellow = false;
  bool green = false;
  bool purple = false;
  bool red = false;
  bool white = false;
  bool galaga = false;
  bool rocket = false;
  bool tie = false;
  bool magnet = false;
  bool shield = false;
  bool beam = false;
  int stars = 0;
  bool hueShift = false;
  bool saturation = false;
  int highScore = 0;
  bool lightSpeed = false;
  bool singularity = false;
  std::string _id;
  int _saveId = 0;
  std::string email;
  std::string password;  // always written empty by the profile; a file may still carry one
  int ads = 0;

  bool operator==(const GameData&) const = default;

  // The record as pretty-printed JSON, one member per line in field order, with `password`
  // always empty. Text that is not valid UTF-8 is written with replacement characters rather
  // than failing the save.
  [[nodiscard]] std::string ToJson() const;
  // Parses the text of a save file. Members missing from the text keep their defaults and
  // unknown members are ignored; anything that is not a JSON object, or a member of the wrong
  // type or out of range, makes the whole text unreadable (no record); `whyNot` then says what
  // was wrong in words fit for the log (a position or a member name, never the text itself).
  [[nodiscard]] static std::optional<GameData> FromJson(std::string_view text,
                                                        std::string* whyNot = nullptr);
};

}  // namespace quorvel
