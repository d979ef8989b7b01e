#include "powerups/PowerUp.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "run/PlayerHealth.h"
#include "run/PlayerHyperspace.h"
#include "services/Gamepad.h"

namespace quorvel {

using namespace platform;

PowerUp::PowerUp() = default;
PowerUp::~PowerUp() = default;

void PowerUp::CreateBinding() {
  gamepad = std::make_unique<Gamepad>();
}

void PowerUp::Awake() {
  CreateBinding();
  AssignBindings();
}

void PowerUp::OnEnable() {
  gamepad->Player().Enable();
}
void PowerUp::OnDisable() {
  gamepad->Player().Disable();
}

// The meter fills until it is exactly full; from the next frame on, a full meter shows the
// ready looks and keeps the ship's jump re-armed, every frame it stays full.
void PowerUp::Update() {
  if (bar.powerUpAmount != static_cast<float>(Bar::POWERUP_MAX)) {
    bar.Update();
    barToFill->fillAmount = bar.NormalizeBar();
    return;
  }
  if (container) container->material = containerReady;
  if (icons) icons->material = iconReady;
  if (iconReady) barToFill->material = iconReady;
  if (hyperspace) hyperspace->ActiveHyperSpace();
}

void PowerUp::CheckIfWeCanTrigger() {
  if (health->GetState()) return;
  if (hyperspace->GetHyperSpaceState()) return;
  if (!GetPowerUp()) return;
  if (shield && shield->activeSelf()) return;
  if (bar.powerUpAmount < static_cast<float>(Bar::POWERUP_MAX)) return;
  UpdateGUI();
  TriggerPowerUp();
  TriggerVFX();
}

void PowerUp::UpdateGUI() {
  bar.UsePowerUp(Bar::POWERUP_MAX);
  if (container) container->material = containerNotReady;
  if (icons) icons->material = iconNotReady;
  if (iconReady) barToFill->material = iconNotReady;
}

void PowerUp::TriggerVFX() {
  if (ps) ps->Play();
}

}  // namespace quorvel
