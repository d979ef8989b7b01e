/*
 * Connects the game to the platform's game services. Awake publishes the instance and hands over
 * the achievement list, with titles built from the constants' names; Start then begins sign-in,
 * whose replies arrive through callbacks. Unlock reports and the achievements screen go straight
 * to the active service without consulting the sign-in result.
 */
#include "services/TrophyManager.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/gameservices/GameServices.h"
#include "services/AchievementIds.h"

namespace quorvel {

using platform::GameServices;

platform::InstanceSlot<TrophyManager> TrophyManager::Instance;

namespace {

// Titles of our own where the constant's name is only a key of the save (skins, bosses).
struct NamedTitle {
  // Compared in full, "achievement_" prefix included.
  std::string_view constantName;
  std::string_view title;
};
constexpr NamedTitle kTitles[] = {
    {"achievement_galaga", "Arcade classic skin"},
    {"achievement_rocket", "Rocket skin"},
    {"achievement_tie", "Twin-wing skin"},
    {"achievement_destroy_the_star_of_death", "First boss down"},
    {"achievement_destroy_the_star_of_death_again", "Second boss down"},
    {"achievement_finally", "Third boss down"},
};

// "achievement_into_the_void" -> "Into the void", the title the services' screen shows.
std::string Title(std::string_view constantName) {
  // A listed name wins over the derived title, so "achievement_tie" gives "Twin-wing skin" rather
  // than "Tie".
  for (const NamedTitle& t : kTitles)
    if (t.constantName == constantName) return std::string(t.title);
  constexpr std::string_view kPrefix = "achievement_";
  if (constantName.starts_with(kPrefix)) constantName.remove_prefix(kPrefix.size());
  std::string title(constantName);
  for (char& c : title) c = c == '_' ? ' ' : c;
  // Raises an ASCII lowercase first letter and leaves a digit or capital alone; a name that is
  // just the prefix yields an empty title.
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

}  // namespace

void TrophyManager::Awake() {
  Instance.Set(this);
  // Tell the services which achievements this deployment has, for the screens that list them.
  std::vector<platform::AchievementDefinition> definitions;
  for (const AchievementIds::Entry& e : AchievementIds::All()) {
    definitions.push_back({std::string(e.id), Title(e.name)});
  }
  GameServices::Define(std::move(definitions));
}

void TrophyManager::Start() {
  SignIn();
}

void TrophyManager::SignIn() {
  platform::GameServicesClient& client = GameServices::Client();
  // The callback captures this, so it must not run once the component is gone; lifeToken() is
  // handed over along with it.
  client.Authenticate(lifeToken(),
                      [this](platform::SignInStatus status) { ProcessAuthentication(status); });
  client.Activate();
  GameServices::Active().AuthenticateLocalUser(lifeToken(),
                                               [](bool) { platform::Log::Info(kSignedInLog); });
}

void TrophyManager::ProcessAuthentication(platform::SignInStatus /*status*/) {}

void TrophyManager::UnlockTrophy(std::string_view _trophy) {
  GameServices::Active().ReportProgress(_trophy, kAchievedProgress, lifeToken(), nullptr);
}

void TrophyManager::GetTrophies() {
  GameServices::Active().ShowAchievementsUI();
}

}  // namespace quorvel
