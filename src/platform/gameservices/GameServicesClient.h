#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/LifeToken.h"

namespace platform {

enum class SignInStatus { Success, Canceled, Failed };

// One achievement as the service's deployment defines it.
struct AchievementDefinition {
  std::string id;
  std::string title;
};

// A game-services client: player sign-in and achievements. Completions run on the main thread
// in a later frame than their request, and only while `owner` is alive.
class GameServicesClient {
 public:
  GameServicesClient() = default;
  GameServicesClient(const GameServicesClient&) = delete;
  GameServicesClient& operator=(const GameServicesClient&) = delete;
  virtual ~GameServicesClient() = default;

  // Signs the player in to the service.
  virtual void Authenticate(LifeToken owner, std::function<void(SignInStatus)> done) = 0;
  // Makes this client the provider of the achievement operations (GameServices::Active).
  void Activate();
  // Authenticates the local user through the active provider; `done` gets the outcome.
  virtual void AuthenticateLocalUser(LifeToken owner, std::function<void(bool)> done) = 0;
  // Reports progress (0 to 100; 100 is achieved) for one achievement; `done` may be empty.
  virtual void ReportProgress(std::string_view id, double progress, LifeToken owner,
                              std::function<void(bool)> done) = 0;
  // Opens the service's achievements screen.
  virtual void ShowAchievementsUI() = 0;
};

}  // namespace platform
