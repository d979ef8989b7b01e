#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/gameservices/GameServicesClient.h"

namespace quorvel {

// The game's one contact with the platform game services: signs the player in on the first
// frame, reports achievements as fully achieved (every time it is asked, repeats included)
// and opens the achievements screen. It keeps no achievement state of its own.
class TrophyManager : public platform::Component {
 public:
  static constexpr std::string_view kSignedInLog = "Game services signed in";
  static constexpr double kAchievedProgress = 100.0;

  // The facade of the current scene.
  static platform::InstanceSlot<TrophyManager> Instance;

  void Awake() override;
  void Start() override;

  // Reports one AchievementIds identifier as achieved; the reply is ignored.
  void UnlockTrophy(std::string_view _trophy);
  // Opens the platform's achievements screen (a menu button).
  void GetTrophies();

 private:
  void SignIn();
  void ProcessAuthentication(platform::SignInStatus status);
};

}  // namespace quorvel
