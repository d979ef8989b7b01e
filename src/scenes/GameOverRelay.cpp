/*
 * Passes the board's activation on to the game manager.
 */
#include "scenes/GameOverRelay.h"

#include "run/GameManager.h"

namespace quorvel {

void GameOverRelay::OnEnable() {
  GameManager::Instance.Call(&GameManager::GameOver);
}

}  // namespace quorvel
