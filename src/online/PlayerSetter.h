#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quorvel {

class SaveManager;

// The menu's name panel: the player's name (also the leaderboard member id), locked once a name
// is saved, the saved high score, and a coin button that only plays a sound. The profile is read
// 0.8 s after the scene starts, once the first frame's load has filled it.
class PlayerSetter : public platform::Component {
 public:
  static constexpr float kProfileDelay = 0.8f;

  platform::Ref<SaveManager> saveManager;
  platform::Ref<platform::InputField> nameInputField;
  platform::Ref<platform::Text> scoreText;

  void Start() override;

  // Saves the field's text as the name and checks again 0.8 s later.
  void SetName();
  void InsertCoin();
  // Shows the profile again 0.8 s later (after a restore has replaced it).
  void ShowProfile();

 private:
  platform::Routine NameChecker();
  platform::Routine GetScoreRotuine();
};

}  // namespace quorvel
