#pragma once

#include <memory>
#include <vector>

#include "platform/gameservices/GameServicesClient.h"

namespace platform {

class LocalGameServices;

// The process's game-services client and the provider made active for the achievement
// operations. Without an installed client, the first use makes the local one, which keeps its
// reports in the data folder. Main thread only.
class GameServices {
 public:
  // The installed client (the local one, made on first use, unless another was installed).
  [[nodiscard]] static GameServicesClient& Client();
  // Replaces the client (another service, a test double); the active provider is reset.
  static void Install(std::unique_ptr<GameServicesClient> client);
  // The provider of the achievement operations: the client last activated, else Client().
  [[nodiscard]] static GameServicesClient& Active();
  static void SetActive(GameServicesClient* client);

  // The achievements of this deployment, for services that list them (the local screen).
  static void Define(std::vector<AchievementDefinition> achievements);
  [[nodiscard]] static const std::vector<AchievementDefinition>& Definitions();

  // The local client, when it is the installed one (else nullptr).
  [[nodiscard]] static LocalGameServices* Local();

  // Drops the client, the active provider and the definitions (tests, a changed data folder).
  static void Reset();
};

}  // namespace platform
