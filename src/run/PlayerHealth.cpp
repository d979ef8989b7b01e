#include "run/PlayerHealth.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace quorvel {

using platform::GameObject;

void PlayerHealth::OnEnable() {}

void PlayerHealth::Start() {
  maxLives = live;
  RefreshLifeIcons();
}

// Every icon off, then the first maxLives on (all of them when there are more lives than icons).
void PlayerHealth::RefreshLifeIcons() {
  for (GameObject* icon : lives) platform::Ref<GameObject>(icon)->SetActive(false);
  const int shown = std::clamp(maxLives, 0, static_cast<int>(lives.size()));
  for (int i = 0; i < shown; ++i)
    platform::Ref<GameObject>(platform::At(lives, i))->SetActive(true);
}

void PlayerHealth::NewLife() {
  if (maxLives > kMaxLives - 1) return;
  ++maxLives;
  RefreshLifeIcons();
}

void PlayerHealth::TriggerRespawn() {
  StartRoutine(Death());
}

platform::Routine PlayerHealth::Death() {
  if (state == PlayerState::Death) co_return;  // a second hit during a death costs nothing
  untouchable = true;
  state = PlayerState::Death;
  internalDeath = true;
  --maxLives;
  RefreshLifeIcons();
  if (maxLives <= 0) {
    gameoverManager->SetActive(true);
    co_return;
  }
  co_await platform::Seconds{kHiddenTime};
  playerHolder->transform().SetPositionAndRotation({0, 0, 0}, 0);
  co_await platform::Seconds{kFlickerTime};
  state = PlayerState::Live;
  internalDeath = false;
}

}  // namespace quorvel
