/*
 * Moves a charge up by rate times frame time and down by spending.
 */
#include "powerups/Bar.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace quorvel {

void Bar::Update() {
  // The clamp lands a full meter on exactly 100 (99.9 plus 0.5 gives 100), the value
  // PowerUp::Update compares against.
  powerUpAmount = std::clamp(powerUpAmount + powerUpRegenAmount * platform::Time::deltaTime(), 0.0f,
                             static_cast<float>(POWERUP_MAX));
}

void Bar::UsePowerUp(int amount) {
  if (powerUpAmount >= static_cast<float>(amount)) powerUpAmount -= static_cast<float>(amount);
}

float Bar::NormalizeBar() const {
  return powerUpAmount / static_cast<float>(POWERUP_MAX);
}

}  // namespace quorvel
