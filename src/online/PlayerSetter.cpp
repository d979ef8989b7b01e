/*
 * Copies the saved name and high score into the panel, each time after kProfileDelay, and writes a
 * typed name back through SetName. Start, SetName and ShowProfile all go through NameChecker,
 * which also locks the field.
 */
#include "online/PlayerSetter.h"

#include <string>

#include "assets/SoundNames.h"
#include "progress/SaveManager.h"
#include "services/AudioAlchemist.h"

namespace quorvel {

void PlayerSetter::Start() {
  StartRoutine(NameChecker());
  StartRoutine(GetScoreRotuine());
}

void PlayerSetter::SetName() {
  saveManager->id = nameInputField->text();
  saveManager->ManualSave();
  StartRoutine(NameChecker());
}

void PlayerSetter::ShowProfile() {
  StartRoutine(NameChecker());
}

void PlayerSetter::InsertCoin() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kOneCoin);
}

platform::Routine PlayerSetter::NameChecker() {
  co_await platform::Seconds{kProfileDelay};
  // Read after the wait, so it is the name the profile holds by then.
  const std::string name = saveManager->id;
  nameInputField->SetTextWithoutNotify(name);
  // With an empty name the field keeps its state.
  if (!name.empty()) {
    // Locked for good; an edit still open ends here with the saved name in the field.
    nameInputField->interactable = false;
    nameInputField->DeactivateInputField();
  }
  scoreText->text = std::to_string(saveManager->highScore);
}

platform::Routine PlayerSetter::GetScoreRotuine() {
  co_await platform::Seconds{kProfileDelay};
  scoreText->text = std::to_string(saveManager->highScore);
}

}  // namespace quorvel
