#include "services/TrophyManager.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/gameservices/GameServices.h"
#include "services/AchievementIds.h"

namespace quorvel {

using platform::GameServices;

platform::InstanceSlot<TrophyManager> TrophyManager::Instance;

void TrophyManager::Awake() {
  Instance.Set(this);
  // Tell the services which achievements this deployment has, for the screens that list them.
  std::vector<platform::AchievementDefinition> definitions;
  for (const AchievementIds::Entry& e : AchievementIds::All()) {
    definitions.push_back({std::string(e.id), std::string(e.name)});
  }
  GameServices::Define(std::move(definitions));
}

void TrophyManager::Start() {
  SignIn();
}

void TrophyManager::SignIn() {
  platform::GameServicesClient& client = GameServices::Client();
  client.Authenticate(lifeToken(),
                      [this](platform::SignInStatus status) { ProcessAuthentication(status); });
  client.Activate();
  GameServices::Active().AuthenticateLocalUser(lifeToken(),
                                               [](bool) { platform::Log::Info(kSignedInLog); });
}

void TrophyManager::ProcessAuthentication(platform::SignInStatus /*status*/) {}

void TrophyManager::UnlockTrophy(std::string _trophy) {
  GameServices::Active().ReportProgress(std::move(_trophy), kAchievedProgress, lifeToken(),
                                        [](bool) {});
}

void TrophyManager::GetTrophies() {
  GameServices::Active().ShowAchievementsUI();
}

}  // namespace quorvel
