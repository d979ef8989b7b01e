/*
 * Turns stored option numbers into live control settings. A pick is written to the preferences
 * first and then applied by reading it back, so a pick and an activation go through the same Apply
 * methods. Those methods pass the choice on to the ship's components or the layout detector, and
 * the touch steering and fire choices also move a highlight.
 */
#include "run/ControlManager.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "progress/PreferenceKeys.h"
#include "run/GamepadDetector.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"

namespace quorvel {

using platform::Preferences;

void ControlManager::SaveGamepadTurn(int selected) {
  Preferences::SetInt(PreferenceKeys::kGamepadTurn, selected);
  ApplyGamepadTurn();
}

void ControlManager::SaveJoytickTurn(int selected) {
  Preferences::SetInt(PreferenceKeys::kTouchTurn, selected);
  ApplyTouchTurn();
}

void ControlManager::SaveFireType(int selected) {
  Preferences::SetInt(PreferenceKeys::kFireType, selected);
  ApplyFireType();
}

void ControlManager::SaveJoystickType(int selected) {
  // Stored only: nothing in this class reads the key back.
  Preferences::SetInt(PreferenceKeys::kTouchType, selected);
}

void ControlManager::OnEnable() {
  // Must come before the Apply calls, which light highlights that this would blank again.
  buttonsAlphas.DisableAlphas();
  ApplyGamepadTurn();
  ApplyTouchTurn();
  ApplyFireType();
}

void ControlManager::ApplyGamepadTurn() {
  switch (Preferences::GetInt(PreferenceKeys::kGamepadTurn)) {
    case 0:
      deviceDetector->ManualForceGamepad();
      break;
    case 1:
      deviceDetector->ManualForceTouchButtons();
      break;
    default:
      break;
  }
}

void ControlManager::ApplyTouchTurn() {
  switch (Preferences::GetInt(PreferenceKeys::kTouchTurn)) {
    case 0:
      Light(kTouchTurnAutomatic, kTouchTurnManual);
      trustButton->SetActive(false);
      playerRotation->SetAutomaticMovement();
      break;
    case 1:
      Light(kTouchTurnManual, kTouchTurnAutomatic);
      trustButton->SetActive(true);
      playerRotation->SetManualMovement();
      break;
    // A stored number other than 0 or 1 changes neither steering nor highlights.
    default:
      break;
  }
}

void ControlManager::ApplyFireType() {
  switch (Preferences::GetInt(PreferenceKeys::kFireType)) {
    case 0:
      Light(kFireAutomatic, kFireManual);
      playerShoot->ChangeFireTypeAutomatic();
      break;
    case 1:
      Light(kFireManual, kFireAutomatic);
      playerShoot->ChangeFireTypeManual();
      break;
    default:
      break;
  }
}

void ControlManager::Light(int lit, int cleared) {
  // Both entries end with the lit one's red, green and blue. For stored steering 1, entry 3 gets
  // alpha 1 and entry 2 the same colour at alpha 0.
  platform::Color color = platform::At(buttonsAlphas.controlType, lit)->color;
  color.a = 1;
  platform::At(buttonsAlphas.controlType, lit)->color = color;
  color.a = 0;
  platform::At(buttonsAlphas.controlType, cleared)->color = color;
}

}  // namespace quorvel
